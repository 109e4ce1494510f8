// UUID texts converted between the text and the compressed form, and read
// back for their timestamp, hardware address and version.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* compressuuid(const char* text);
VELMO_EXPORT char* expanduuidcompr(const char* text);
VELMO_EXPORT ISC_TIMESTAMP* uuid1timestamp(const char* text);
VELMO_EXPORT ISC_TIMESTAMP* uuid1comprtimestamp(const char* text);
VELMO_EXPORT char* uuid1macmac(const char* text);
VELMO_EXPORT char* uuid1maccomprmac(const char* text);
VELMO_EXPORT char* uuidversion(const char* text);
