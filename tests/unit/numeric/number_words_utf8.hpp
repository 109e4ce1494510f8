// The digit and point words written out in UTF-8, independently of the
// library's byte-escaped ISO-8859-1 table.
#pragma once

namespace velmo::test {

// The first index is the language, in the order of LANGUAGE_CODES_IN_ORDER, because the test reads
// both with one row number. The second is the digit's value, 0 to 9, with the point word at 10; in
// the "de" row, index 5 is "fünf" and index 10 is "Komma". A row with too few words would still
// compile and leave null pointers at its end. The test passes each word through latin1 before
// comparing, so a new word may use only characters that have a single-byte form there; the
// apostrophe in the "b1" row, for example, is expected as byte 0x92.
inline constexpr const char* NUMBER_WORDS_UTF8[29][11] = {
    {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "dot"},  // uk
    {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun", "Komma"},  // de
    {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "virgule"},  // fr
    {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "virgola"},  // it
    {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "coma"},  // es
    {"zero", "um", "duas", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", ","},  // pt
    {"nul", "een", "twee", "drie", "vier", "vijf", "zes", "zeven", "acht", "negen", ","},  // nl
    {"null", "en", "to", "tre", "fire", "fem", "seks", "syv", "åtte", "ni", ","},  // no
    {"noll", "en", "två", "tre", "fyra", "fem", "sex", "sju", "åtta", "nio", ","},  // se
    {"nul", "en", "to", "tre", "fire", "fem", "seks", "syv", "otte", "ni", ","},  // dk
    {"nolla", "yksi", "kaksi", "kolme", "neljä", "viisi", "kuusi", "seitsemän", "kahdeksan", "yhdeksän", ","},  // fi
    {"nulla", "egy", "ketto~", "három", "négy", "öt", "hat", "hét", "nyolc", "kilenc", ","},  // hu
    {"náid", "a haon", "a dó", "a trí", "a ceathair", "a cúig", "a sé", "a seacht", "a hocht", "a naoi", ","},  // ie
    {"null", "üks", "kaks", "kolm", "neli", "viis", "kuus", "seitse", "kaheksa", "üheksa", ","},  // ee
    {"núll", "einn", "tveir", "þrír", "fjórir", "fimm", "sex", "sjö", "átta", "níu", ","},  // is
    {"zero", "një", "dy", "tre", "katër", "pesë", "gjashtë", "shtatë", "tetë", "nëntë", ","},  // al
    {"NVLLVS", "VNVS", "DVO", "TRES", "QVATTVOR", "QVINQVE", "SEX", "SEPTEM", "OCTO", "NOVEM", ","},  // va
    {"nullus", "unus", "duo", "tres", "quattuor", "quinque", "sex", "septem", "octo", "novem", ","},  // v1
    {"zero", "un", "dos", "tres", "quatre", "cinc", "sis", "set", "vuit", "nou", ","},  // c1
    {"nocht", "ane", "twa", "three", "fower", "five", "sax", "sieven", "aicht", "nine", ","},  // s1
    {"neoni", "aon", "dhà", "trì", "ceithir", "còig", "sia", "seachd", "ochd", "naoi", ","},  // s2
    {"dim", "un", "dau", "tri", "pedwar", "pump", "chwech", "saith", "wyth", "naw", ","},  // w1
    {"mann", "unan", "daou", "tri", "pevar", "pemp", "c’hwec’h", "seizh", "eizh", "nav", ","},  // b1
    {"zero", "bat", "bi", "hiru", "lau", "bost", "sei", "zazpi", "zortzi", "bederatzi", ","},  // b2
    {"null", "ein", "to", "tri", "fire", "fem", "seks", "syv", "åtte", "ni", ","},  // n1
    {"nul", "een", "twee", "drie", "vier", "vyf", "ses", "sewe", "agt", "nege", ","},  // za
    {"null", "ein", "tveir", "tríggir", "fýra", "fimm", "seks", "sjey", "átta", "níggju", ","},  // fo
    {"null", "eent", "zwee", "dräi", "véier", "fënnef", "sechs", "siwen", "aacht", "néng", ","},  // lu
    {"zérô", "onk", "deus", "troes", "cwate", "cénk", "shîjh", "set", "ût", "noûv", ","},  // w2
};

}  // namespace velmo::test
