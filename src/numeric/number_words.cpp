#include "numeric/number_words.hpp"

#include "registry/registry.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace velmo {

// Accented letters are ISO-8859-1 byte escapes; the Breton six carries the
// byte 0x92 for both apostrophes. The Hungarian two is written with an o and
// a tilde, as the letter has no ISO-8859-1 code. The Luxembourgish zero is
// "null".
constexpr std::array<const char*, LANGUAGE_COUNT * WORDS_PER_LANGUAGE> NUM_TABLE = {
    "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "dot",  // uk
    "null", "eins", "zwei", "drei", "vier", "f\xfcnf", "sechs", "sieben", "acht", "neun", "Komma",  // de
    "z\xe9ro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "virgule",  // fr
    "zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "virgola",  // it
    "cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "coma",  // es
    "zero", "um", "duas", "tr\xeas", "quatro", "cinco", "seis", "sete", "oito", "nove", ",",  // pt
    "nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", ",",  // nl
    "null", "en", "to", "tre", "fire", "fem", "seks", "syv", "\xe5tte", "ni", ",",  // no
    "noll", "en", "tv\xe5", "tre", "fyra", "fem", "sex", "sju", "\xe5tta", "nio", ",",  // se
    "nul", "en", "to", "tre", "fire", "fem", "seks", "syv", "otte", "ni", ",",  // dk
    "nolla", "yksi", "kaksi", "kolme", "nelj\xe4",  // fi
    "viisi", "kuusi", "seitsem\xe4n", "kahdeksan", "yhdeks\xe4n", ",",
    "nulla", "egy", "ketto~", "h\xe1rom", "n\xe9gy", "\xf6t", "hat", "h\xe9t", "nyolc", "kilenc", ",",  // hu
    "n\xe1id", "a haon", "a d\xf3", "a tr\xed", "a ceathair",  // ie
    "a c\xfaig", "a s\xe9", "a seacht", "a hocht", "a naoi", ",",
    "null", "\xfcks", "kaks", "kolm", "neli", "viis", "kuus", "seitse", "kaheksa", "\xfcheksa", ",",  // ee
    "n\xfall", "einn", "tveir", "\xfer\xedr", "fj\xf3rir", "fimm", "sex", "sj\xf6", "\xe1tta", "n\xedu", ",",  // is
    "zero", "nj\xeb", "dy", "tre", "kat\xebr",  // al
    "pes\xeb", "gjasht\xeb", "shtat\xeb", "tet\xeb", "n\xebnt\xeb", ",",
    "NVLLVS", "VNVS", "DVO", "TRES", "QVATTVOR", "QVINQVE", "SEX", "SEPTEM", "OCTO", "NOVEM", ",",  // va
    "nullus", "unus", "duo", "tres", "quattuor", "quinque", "sex", "septem", "octo", "novem", ",",  // v1
    "zero", "un", "dos", "tres", "quatre", "cinc", "sis", "set", "vuit", "nou", ",",  // c1
    "nocht", "ane", "twa", "three", "fower", "five", "sax", "sieven", "aicht", "nine", ",",  // s1
    "neoni", "aon", "dh\xe0", "tr\xec", "ceithir", "c\xf2ig", "sia", "seachd", "ochd", "naoi", ",",  // s2
    "dim", "un", "dau", "tri", "pedwar", "pump", "chwech", "saith", "wyth", "naw", ",",  // w1
    "mann", "unan", "daou", "tri", "pevar", "pemp", "c\x92hwec\x92h", "seizh", "eizh", "nav", ",",  // b1
    "zero", "bat", "bi", "hiru", "lau", "bost", "sei", "zazpi", "zortzi", "bederatzi", ",",  // b2
    "null", "ein", "to", "tri", "fire", "fem", "seks", "syv", "\xe5tte", "ni", ",",  // n1
    "nul", "een", "twee", "drie", "vier", "vyf", "ses", "sewe", "agt", "nege", ",",  // za
    "null", "ein", "tveir", "tr\xedggir", "f\xfdra", "fimm", "seks", "sjey", "\xe1tta", "n\xedggju", ",",  // fo
    "null", "eent", "zwee", "dr\xe4i", "v\xe9ier", "f\xebnnef", "sechs", "siwen", "aacht", "n\xe9ng", ",",  // lu
    "z\xe9r\xf4", "onk", "deus", "troes", "cwate", "c\xe9nk", "sh\xeejh", "set", "\xfbt", "no\xfbv", ",",  // w2
};

const std::array<const char*, LANGUAGE_COUNT * WORDS_PER_LANGUAGE> NUM = NUM_TABLE;

namespace {

// Integer digits of the largest double.
constexpr int MAX_INTEGER_DIGITS = 309;

constexpr std::size_t longest_word() {
    std::size_t n = 0;
    for (const char* s : NUM_TABLE) n = std::max(n, std::char_traits<char>::length(s));
    return n;
}
// The frame, a sign word, every digit and the point, and the hyphens between.
constexpr std::size_t MOST_WORDS = 1 + MAX_INTEGER_DIGITS + 1 + MAX_WORD_DECIMALS;
static_assert(6 + MOST_WORDS * longest_word() + (MOST_WORDS - 1) <= NUMINWORDS_RESULT_LENGTH);

constexpr std::string_view FRAME = "***";
constexpr std::string_view MINUS_WORD = "-";

}  // namespace
}  // namespace velmo

using namespace velmo;

char* numinwords(const double* value, const int* decimals, const char* code) {
    if (any_null(value, decimals, code)) return nullptr;
    if (!std::isfinite(*value)) return nullptr;
    const int language = language_index(code);
    if (language < 0) return text_result(UNKNOWN_LANGUAGE);

    // Ten decimals, correctly rounded and independent of the locale; the
    // digits past the wanted decimals are cut, not rounded again.
    char text[MAX_INTEGER_DIGITS + MAX_WORD_DECIMALS + 8];
    const auto [end, error] = std::to_chars(text, text + sizeof text, *value, std::chars_format::fixed, 10);
    if (error != std::errc{}) return nullptr;
    std::string_view digits(text, static_cast<std::size_t>(end - text));
    const int places = std::clamp(*decimals, 0, MAX_WORD_DECIMALS);
    const std::size_t point = digits.find('.');
    if (point != std::string_view::npos) digits = digits.substr(0, places == 0 ? point : point + 1 + places);

    bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // A value that shows as zero has no sign ("-0.001" to two decimals).
    if (digits.find_first_not_of("0.") == std::string_view::npos) negative = false;

    const char* const* words = NUM_TABLE.data() + language * WORDS_PER_LANGUAGE;
    TextWriter out;
    out.put(FRAME);
    bool first = true;
    auto word = [&](std::string_view w) {
        if (!first) out.put('-');
        out.put(w);
        first = false;
    };
    if (negative) word(MINUS_WORD);
    for (char c : digits) word(c == '.' ? words[POINT_WORD] : words[c - '0']);
    out.put(FRAME);
    return out.release();
}

VELMO_FAMILY(numeric_words, "numeric", "Numbers in words",
    VELMO_FN(numinwords, .result_length = NUMINWORDS_RESULT_LENGTH, .sample = "1234.5, 1, 'uk'",
             .expect = "***one-two-three-four-dot-five***",
             .params = "value, decimals, language",
             .doc = "The value spelled digit by digit in the language given by its code (see Language codes), words joined by hyphens and framed by \"***\"; the decimal point is the language's word for it (or a lone comma). The decimals (0 to 10; counts outside are clamped) are cut from the correctly rounded ten-decimal text, not rounded again. A minus sign is spelled \"-\" (\"***--seven***\"); a value that shows as zero has no sign. An unknown code gives \"???\"; an infinite or NaN value gives NULL.",
             .search = "number in words, spell number"))
