// New UUIDs as SQL text: version 1 with the hardware address (mac) or the
// random node (rand), and version 4; each in text and in compressed form.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* uuid1mac();
VELMO_EXPORT char* uuid1maccompr();
VELMO_EXPORT char* uuid1rand();
VELMO_EXPORT char* uuid1randcompr();
VELMO_EXPORT char* uuid4();
VELMO_EXPORT char* uuid4compr();
