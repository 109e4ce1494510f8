/*
 * Gives the weekday or month name of a timestamp in a chosen language, long or short, as 8-bit
 * text or as UTF-8. The names sit in flat tables, one language after another, and are found at
 * language * 7 + weekday or language * 12 + month. The short weekday table and the code point
 * tables are computed from them at compile time, with static_asserts checking name lengths and the
 * Hungarian row. At run time every function that takes a timestamp goes through one template,
 * name_of, which turns the language code into a row number, decodes the moment and picks the name.
 */
#include "date/day_month_names.hpp"

#include "frame/text_units.hpp"
#include "registry/registry.hpp"

#include <algorithm>
#include <cstring>
#include <string>

namespace velmo {

// Accented letters are written as ISO-8859-1 byte escapes so that no editor
// can re-encode them; a literal is split where an escape would otherwise
// swallow the following letter ("D\xe9" "cembre"). The Breton Wednesday
// carries the byte 0x92 as its apostrophe.
constexpr std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOW_TABLE = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",  // uk
    "Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag",  // de
    "Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi",  // fr
    "Domenica", "Luned\xec", "Marted\xec", "Mercoled\xec", "Gioved\xec", "Venerd\xec", "Sabato",  // it
    "Domingo", "Lunes", "Martes", "Mi\xe9rcoles", "Jueves", "Viernes", "S\xe1" "bado",  // es
    "Domingo", "Segunda-feira", "Ter\xe7" "a-feira",  // pt
    "Quarta-feira", "Quinta-feira", "Sexta-feira", "S\xe1" "bado",
    "Zondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag",  // nl
    "S\xf8ndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "L\xf8rdag",  // no
    "S\xf6ndag", "M\xe5ndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "L\xf6rdag",  // se
    "S\xf8ndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "L\xf8rdag",  // dk
    "Sunnuntai", "Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai", "Lauantai",  // fi
    "Vas\xe1rnap", "H\xe9tf\xf5", "Kedd", "Szerda", "Cs\xfct\xf6rt\xf6k", "P\xe9ntek", "Szombat",  // hu
    "D\xe9 Domhnaigh", "D\xe9 Luain", "D\xe9 M\xe1irt",  // ie
    "D\xe9 C\xe9" "adaoin", "D\xe9" "ardaoin", "D\xe9 hAoine", "D\xe9 Sathairn",
    "P\xfchap\xe4" "ev", "Esmasp\xe4" "ev", "Teisip\xe4" "ev",  // ee
    "Kolmap\xe4" "ev", "Neljap\xe4" "ev", "Reede", "Laup\xe4" "ev",
    "Sunnudagur", "M\xe1nudagur", "\xderi\xf0judagur",  // is
    "Mi\xf0vikudagur", "Fimmtudagur", "F\xf6studagur", "Laugardagur",
    "e diel", "e h\xebn\xeb", "e mart\xeb", "e m\xebrkur\xeb", "e enjte", "e premte", "e shtun\xeb",  // al
    "Dies Solis", "Dies Lunae", "Dies Martis", "Dies Mercurii", "Dies Jovis", "Dies Veneris", "Dies Saturni",  // va
    "Dominica", "Feria Secunda", "Feria Tertia", "Feria Quarta", "Feria Quinta", "Feria Sexta", "Sabbatum",  // v1
    "Diumenge", "Dilluns", "Dimarts", "Dimecres", "Dijous", "Divendres", "Dissabte",  // c1
    "Sunday", "Monanday", "Tysday", "Wadensday", "Fuirsday", "Friday", "Seturday",  // s1
    "Di-D\xf2mhnaich", "Di-Luain", "Di-M\xe0irt", "Di-Ciadain", "Di-Ardaoin", "Di-Haoine", "Di-S\xe0thairne",  // s2
    "Dydd Sul", "Dydd Llun", "Dydd Mawrth", "Dydd Mercher", "Dydd Iau", "Dydd Gwener", "Dydd Sadwrn",  // w1
    "Disul", "Dilun", "Dimeurzh", "Dimerc\x92her", "Diriaou", "Digwener", "Disadorn",  // b1
    "igandea", "astelehena", "asteartea", "asteazkena", "osteguna", "ostirala", "larunbata",  // b2
    "Sundag", "Mandag", "Tysdag", "Onsdag", "Forsdag", "Fredag", "Laurdag",  // n1
    "Sondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrydag", "Saterdag",  // za
    "sunnudagur", "m\xe1nadagur", "t\xfdsdagur", "mikudagur", "h\xf3sdagur", "fr\xedggjadagur", "leygardagur",  // fo
    "Sonndeg", "M\xe9indeg", "D\xebnschdeg", "M\xebttwoch", "Donneschdeg", "Freideg", "Samschdeg",  // lu
    "dimenge", "londi", "m\xe5rdi", "mierkidi", "djudi", "v\xe9nrdi", "semdi",  // w2
};

// Twelve names per language, January first, with the languages in the same order as in DOW_TABLE,
// because one language number indexes both. German is language 1, so its March is entry 1 * 12 + 2
// = 14. A new language needs its rows at the same place in both tables.
constexpr std::array<const char*, LANGUAGE_COUNT * MONTHS_PER_YEAR> MONTH_TABLE = {
    "January", "February", "March", "April", "May", "June",  // uk
    "July", "August", "September", "October", "November", "December",
    "Januar", "Februar", "M\xe4rz", "April", "Mai", "Juni",  // de
    "Juli", "August", "September", "Oktober", "November", "Dezember",
    "Janvier", "F\xe9vrier", "Mars", "Avril", "Mai", "Juin",  // fr
    "Juillet", "Ao\xfbt", "Septembre", "Octobre", "Novembre", "D\xe9" "cembre",
    "Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Guigno",  // it
    "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre",
    "Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",  // es
    "Julio", "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre",
    "Janeiro", "Fevereiro", "Mar\xe7o", "Abril", "Maio", "Junho",  // pt
    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro",
    "Januari", "Februari", "Maart", "April", "Mei", "Juni",  // nl
    "Juli", "Augustus", "September", "October", "November", "December",
    "Januar", "Februar", "Mars", "April", "Mai", "Juni",  // no
    "Juli", "August", "September", "Oktober", "November", "Desember",
    "Januari", "Februari", "Mars", "April", "Maj", "Juni",  // se
    "Juli", "Augusti", "September", "Oktober", "November", "December",
    "Januar", "Februar", "Marts", "April", "Maj", "Juni",  // dk
    "Juli", "August", "September", "Oktober", "November", "December",
    "Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kes\xe4kuu",  // fi
    "Hein\xe4kuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu",
    "Janu\xe1r", "Febru\xe1r", "M\xe1rcius", "\xc1prilis", "M\xe1jus", "J\xfanius",  // hu
    "J\xfalius", "Augusztus", "Szeptember", "Okt\xf3" "ber", "November", "December",
    "En\xe1ir", "Feabhra", "An M\xe1rta", "An t-Aibre\xe1n", "An Bhealtaine", "An Meitheamh",  // ie
    "I\xfail", "L\xfanasa", "Me\xe1n F\xf3mhair", "Deireadh F\xf3mhair", "Samhain", "Nollaig",
    "Jaanuar", "Veebruar", "M\xe4rts", "Aprill", "Mai", "Juuni",  // ee
    "Juuli", "August", "September", "Oktoober", "November", "Detsember",
    "jan\xfa" "ar", "febr\xfa" "ar", "mars", "apr\xedl", "ma\xed", "j\xfan\xed",  // is
    "j\xfal\xed", "\xe1g\xfast", "september", "okt\xf3" "ber", "n\xf3vember", "desember",
    "janar", "shkurt", "mars", "prill", "maj", "qershor",  // al
    "korrik", "gusht", "shtator", "tetor", "n\xebntor", "dhjetor",
    "Ianuarius", "Februarius", "Martius", "Aprilis", "Maius", "Iunius",  // va
    "Iulius", "Augustus", "September", "October", "November", "December",
    "Ianuarius", "Februarius", "Martius", "Aprilis", "Maius", "Iunius",  // v1
    "Iulius", "Augustus", "September", "October", "November", "December",
    "Gener", "Febrer", "Mar\xe7", "Abril", "Maig", "Juny",  // c1
    "Juliol", "Agost", "Setembre", "Octubre", "Novembre", "Desembre",
    "Januar", "Februar", "Mairch", "Apryle", "Mey", "Juin",  // s1
    "Julie", "Augist", "September", "October", "November", "Dizember",
    "an Faoilteach", "an Gearran", "an M\xe1rt", "an Giblean", "an Ceitean", "an t-\xd2g-mhios",  // s2
    "an t-luchar", "an L\xfanasdal", "an t-Sultain", "an D\xe0mhair", "an t-Samhain", "an D\xfa" "bhlachd",
    "Ionawr", "Chwefror", "Mawrth", "Ebrill", "Mai", "Mehefin",  // w1
    "Gorffennaf", "Awst", "Medi", "Hydref", "Tachwedd", "Rhagfyr",
    "Genver", "C'hwevrer", "Meurzh", "Ebrel", "Mae", "Mezheven",  // b1
    "Gouere", "Eost", "Gwengolo", "Here", "Miz Du", "Kerzu",
    "urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina",  // b2
    "uztaila", "abuztua", "iraila", "urria", "azaroa", "abendua",
    "januar", "februar", "mars", "april", "mai", "juni",  // n1
    "juli", "august", "september", "oktober", "november", "desember",
    "Januarie", "Februarie", "Maart", "April", "Mei", "Junie",  // za
    "Julie", "Augustus", "September", "Oktober", "November", "Desember",
    "januar", "februar", "mars", "apr\xedl", "mai", "juni",  // fo
    "juli", "august", "september", "oktober", "november", "desember",
    "Januar", "Februar", "M\xe4" "erz", "Abr\xebll", "Mee", "Juni",  // lu
    "Juli", "August", "September", "Oktouber", "November", "Dezember",
    "djanv\xee", "fevr\xee", "m\xe5ss", "avri", "may", "djun",  // w2
    "djulete", "awousse", "setimbe", "oct\xf4" "be", "n\xf4vimbe", "decimbe",
};

// Short weekday names: a language without a row here uses its long names.
struct ShortRow {
    // Position of the language in DOW_TABLE, counted from 0.
    int language;
    // Sunday first, like the long names, so that tm_wday indexes both.
    std::array<const char*, DAYS_PER_WEEK> names;
};
// The number alone ties a row to its language; the trailing codes are only comments, so inserting
// a language in the middle of the long tables means renumbering the rows behind it. Numbers 6 and
// 7 have no row, which is why Dutch and Norwegian fall back to long names. Each name here has at
// most four characters and so passes the cut in name_of unchanged.
constexpr ShortRow OWN_SHORT_ROWS[] = {
    {0, {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}},  // uk
    {1, {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"}},  // de
    {2, {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"}},  // fr
    {3, {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"}},  // it
    {4, {"Dom", "Lun", "Mar", "Mi\xe9r", "Jue", "Vi\xe9r", "S\xe1" "b"}},  // es
    {5, {"Dom", "2\xaa", "3\xaa", "4\xaa", "5\xaa", "6\xaa", "S\xe1" "b"}},  // pt
    {8, {"S\xf6", "M\xe5", "Ti", "On", "To", "Fr", "L\xf6"}},  // se
    {9, {"S\xf8n", "Man", "Tir", "Ons", "Tor", "Fre", "L\xf8r"}},  // dk
    {10, {"Su", "Ma", "Ti", "Ke", "To", "Pe", "La"}},  // fi
};

// Starts as a copy of the long names and overwrites seven entries for each short row, which leaves
// the fallback names in place without a test at lookup time. The German row (1) replaces entries 7
// to 13, so Wednesday, entry 10, becomes "Mi". As this runs at compile time, a row number beyond
// the table stops the build.
constexpr std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOWSHORT_TABLE = [] {
    auto table = DOW_TABLE;
    for (const ShortRow& row : OWN_SHORT_ROWS)
        for (int d = 0; d < DAYS_PER_WEEK; ++d) table[row.language * DAYS_PER_WEEK + d] = row.names[d];
    return table;
}();

// Length in bytes without the terminating zero. With one byte per letter in these tables that is
// also the number of characters.
constexpr std::size_t longest(const auto& table) {
    std::size_t n = 0;
    for (const char* s : table) n = std::max(n, std::char_traits<char>::length(s));
    return n;
}
// Two things rest on this bound: the result length declared for the functions at the end, and the
// fixed array in CodePointName, which takes one unit per byte. The check also catches a table with
// too few names: the missing entries would be null pointers, and measuring one is not allowed in a
// constant expression, so the build fails.
static_assert(longest(DOW_TABLE) <= NAME_RESULT_LENGTH && longest(MONTH_TABLE) <= NAME_RESULT_LENGTH &&
              longest(DOWSHORT_TABLE) <= NAME_RESULT_LENGTH);

// These three arrays copy the pointers only and share the literals with the constexpr tables. The
// lookups below read the constexpr tables, not these copies.
const std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOW = DOW_TABLE;
// Holds the merged short names, with the long ones already filled in for languages without a short
// row.
const std::array<const char*, LANGUAGE_COUNT * DAYS_PER_WEEK> DOWSHORT = DOWSHORT_TABLE;
// Twelve entries per language, unlike the two weekday arrays with seven.
const std::array<const char*, LANGUAGE_COUNT * MONTHS_PER_YEAR> MONTH = MONTH_TABLE;

// No range check is made: language must be a valid row number and wday 0 to 6, which name_of
// ensures before it calls. Portuguese Monday is entry 5 * 7 + 1 = 36, "Segunda-feira". The view
// points at a string literal and stays valid for the whole run.
std::string_view weekday_name(int language, int wday) { return DOW_TABLE[language * DAYS_PER_WEEK + wday]; }
// Returns the entry uncut, so Dutch Sunday is still "Zondag" here; the cut to four characters
// happens in name_of.
std::string_view weekday_short_name(int language, int wday) {
    return DOWSHORT_TABLE[language * DAYS_PER_WEEK + wday];
}
// mon counts from 0 for January, like tm_mon, and is not checked here either.
std::string_view month_name(int language, int mon) { return MONTH_TABLE[language * MONTHS_PER_YEAR + mon]; }

namespace {

// Works on single bytes or on code points alike, since both hold one letter per unit; a cut can
// therefore never split a letter.
template <class Unit>
std::basic_string<Unit> short_month_of(UnitView<Unit> name, const char* code) {
    // The first three letters would give "Jui" for both Juin and Juillet, so the fourth letter
    // replaces the third: "Jun" and "Jul". These are the only French months with "u" as second
    // letter; "Août" has it third. The size test keeps name[3] inside the view. The comparison is
    // case-sensitive, so any other spelling of the code takes the plain cut.
    if (std::strcmp(code, "fr") == 0 && name.size() >= 4 && name[1] == 'u') return {name[0], name[1], name[3]};
    // substr stops at the end of the name, so a name of three letters such as "Mai" comes back
    // whole.
    return std::basic_string<Unit>(name.substr(0, 3));
}

// The names as code points for the UTF-8 twins: each Latin-1 byte its own
// code point, except the letters Latin-1 lacks. The 8-bit table writes
// Hungarian ő and ű as õ and û, and the Breton apostrophe as the
// Windows-1252 byte 0x92.
constexpr int LANGUAGE_HUNGARIAN = 11;
// LANGUAGE_CODES is read in steps of three characters, so the code of language 11 starts at index
// 33. If a language is inserted before Hungarian, the build stops here instead of applying the
// letter changes to another language.
static_assert(LANGUAGE_CODES[3 * LANGUAGE_HUNGARIAN] == 'h' && LANGUAGE_CODES[3 * LANGUAGE_HUNGARIAN + 1] == 'u');

// Translates one table byte to its code point; the language matters because the same byte can
// stand for different letters.
constexpr char32_t real_letter(int language, unsigned char byte) {
    // Tested for every language: in Latin-1 this byte is a control code, so no real letter is
    // lost.
    if (byte == 0x92) return U'\u2019';
    // Restricted to Hungarian because elsewhere these bytes are the letters they look like: the
    // 0xFB in French "Août" has to stay û.
    if (language == LANGUAGE_HUNGARIAN) {
        switch (byte) {
            case 0xF5: return U'\u0151';  // ő
            case 0xD5: return U'\u0150';  // Ő
            case 0xFB: return U'\u0171';  // ű
            case 0xDB: return U'\u0170';  // Ű
        }
    }
    // Latin-1 values equal the first 256 Unicode code points, so widening the byte is the whole
    // conversion.
    return byte;
}

// A name in a fixed array, since a table built at compile time and kept for run time cannot hold
// heap strings.
struct CodePointName {
    // Not necessarily zero-terminated: a name of the full length fills the array, so readers must
    // go by size.
    char32_t units[NAME_RESULT_LENGTH] = {};
    std::size_t size = 0;
    // The view points into this object and is valid only as long as the object lives; the tables
    // below are static, so theirs last.
    constexpr std::u32string_view view() const { return {units, size}; }
};

// Converts a table entry by entry, keeping the positions, so the index formulas of the 8-bit
// tables work for the result as well. It is used only to initialize constexpr tables, where
// reaching the throw is a compile error rather than a run-time exception.
template <std::size_t N>
constexpr std::array<CodePointName, N> code_point_table(const std::array<const char*, N>& table, int per_language) {
    std::array<CodePointName, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        // The entry number divided by the names per language gives the language: weekday entry 78
        // is 78 / 7 = 11, Hungarian.
        const int language = static_cast<int>(i) / per_language;
        for (const char* p = table[i]; *p; ++p) {
            // Plain char may be signed, and a byte such as 0xE9 would then be negative and slip
            // past the range test below.
            const auto byte = static_cast<unsigned char>(*p);
            // Any other byte of 0x80-0x9F would be a C1 control, no letter.
            if (byte >= 0x80 && byte < 0xA0 && byte != 0x92) throw "a name holds a control byte";
            // Each byte adds exactly one unit, so the length check on the 8-bit tables also keeps
            // this index inside the array.
            out[i].units[out[i].size++] = real_letter(language, byte);
        }
    }
    return out;
}

// The second argument must fit the table. Hungarian January is month entry 132, and 132 / 12 = 11
// finds its language, while dividing by 7 would give 18 and miss the Hungarian letters.
constexpr auto DOW_CODE_POINTS = code_point_table(DOW_TABLE, DAYS_PER_WEEK);
constexpr auto DOWSHORT_CODE_POINTS = code_point_table(DOWSHORT_TABLE, DAYS_PER_WEEK);
constexpr auto MONTH_CODE_POINTS = code_point_table(MONTH_TABLE, MONTHS_PER_YEAR);
// Hungarian Monday contains the byte 0xF5, so this one name proves both the row position and the
// letter replacement.
static_assert(DOW_CODE_POINTS[LANGUAGE_HUNGARIAN * DAYS_PER_WEEK + 1].view() == U"H\u00e9tf\u0151");

// Lets name_of be written once for both encodings. The primary template has no definition, so any
// unit type other than the two below fails to compile.
template <class Unit> struct NameTables;
template <> struct NameTables<char> {
    static std::string_view weekday(int language, int wday) { return weekday_name(language, wday); }
    static std::string_view weekday_short(int language, int wday) { return weekday_short_name(language, wday); }
    static std::string_view month(int language, int mon) { return month_name(language, mon); }
    // Given instead of a name when the language code is not found.
    static constexpr std::string_view unknown = UNKNOWN_LANGUAGE;
};
// Same interface over the code point tables; the index formulas match those of the 8-bit lookups.
template <> struct NameTables<char32_t> {
    static std::u32string_view weekday(int language, int wday) {
        return DOW_CODE_POINTS[language * DAYS_PER_WEEK + wday].view();
    }
    static std::u32string_view weekday_short(int language, int wday) {
        return DOWSHORT_CODE_POINTS[language * DAYS_PER_WEEK + wday].view();
    }
    static std::u32string_view month(int language, int mon) {
        return MONTH_CODE_POINTS[language * MONTHS_PER_YEAR + mon].view();
    }
    // Written out separately in code points, so a change of UNKNOWN_LANGUAGE has to be repeated
    // here.
    static constexpr std::u32string_view unknown = U"???";
};
static_assert(NameTables<char>::unknown == UNKNOWN_LANGUAGE);

}  // namespace

// Makes the 8-bit rule available outside this file. The code is used only for the exact comparison
// with "fr" and must not be null, as it goes straight to strcmp.
std::string short_month(std::string_view name, const char* code) { return short_month_of<char>(name, code); }

namespace {

// A template argument of name_of, so the choice is made at compile time and costs no test per
// call.
enum class Form { LongWeekday, ShortWeekday, LongMonth, ShortMonth };

// The code the plain members use.
constexpr const char* ENGLISH = "us";

// The common path of all functions below: null check, language lookup, decoding, then the name.
// The order decides which answer wins when several things are wrong with the input.
template <Form F, class Unit = char>
char* name_of(const ISC_TIMESTAMP* moment, const char* code) {
    using Names = NameTables<Unit>;
    // Both arguments are checked before either is read, so a null code gives NULL and not the text
    // for an unknown language.
    if (any_null(moment, code)) return nullptr;
    const int language = language_index(code);
    // Must come before any table access, because a negative row number would index in front of the
    // tables. It also comes before decoding, so an unknown code gives this text whatever the
    // moment holds.
    if (language < 0) return unit_result<Unit>(Names::unknown);
    const std::tm t = decode(*moment);
    // Only a corrupt day number can decode outside these ranges.
    if (t.tm_wday < 0 || t.tm_wday >= DAYS_PER_WEEK || t.tm_mon < 0 || t.tm_mon >= MONTHS_PER_YEAR) return nullptr;
    // Only the branch for F is compiled. Short weekdays are cut to four units, so "Zondag" gives
    // "Zond"; with char32_t the units are code points, and "Csütörtök" gives "Csüt" although ü
    // takes two bytes in UTF-8. The short month is the only form that builds a new string, which
    // may have to allocate, so it alone runs inside heap_guarded; the other forms pass views of
    // static tables.
    if constexpr (F == Form::LongWeekday)
        return unit_result<Unit>(Names::weekday(language, t.tm_wday));
    else if constexpr (F == Form::ShortWeekday)
        return unit_result<Unit>(Names::weekday_short(language, t.tm_wday).substr(0, 4));
    else if constexpr (F == Form::LongMonth)
        return unit_result<Unit>(Names::month(language, t.tm_mon));
    else
        return heap_guarded([&] { return unit_result<Unit>(short_month_of<Unit>(Names::month(language, t.tm_mon), code)); });
}

}  // namespace
}  // namespace velmo

using namespace velmo;

// The functions without a language pass the constant ENGLISH, so the moment is the only argument
// that can be null.
char* cdowlong(const ISC_TIMESTAMP* moment) { return name_of<Form::LongWeekday>(moment, ENGLISH); }
char* cdowlonglang(const ISC_TIMESTAMP* moment, const char* code) { return name_of<Form::LongWeekday>(moment, code); }
char* cdowshort(const ISC_TIMESTAMP* moment) { return name_of<Form::ShortWeekday>(moment, ENGLISH); }
// The four-character limit applies after the short table is consulted: German Sunday stays "So",
// Dutch Wednesday "Woensdag" becomes "Woen".
char* cdowshortlang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::ShortWeekday>(moment, code);
}
char* cmonthlong(const ISC_TIMESTAMP* moment) { return name_of<Form::LongMonth>(moment, ENGLISH); }
char* cmonthlonglang(const ISC_TIMESTAMP* moment, const char* code) { return name_of<Form::LongMonth>(moment, code); }
// ENGLISH is not "fr", so the plain three-letter cut applies: June gives "Jun", July "Jul".
char* cmonthshort(const ISC_TIMESTAMP* moment) { return name_of<Form::ShortMonth>(moment, ENGLISH); }
// The code is used twice on this path, first to find the language and then, in its exact spelling,
// to choose the French abbreviation.
char* cmonthshortlang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::ShortMonth>(moment, code);
}

// The functions with the u_ prefix differ from their 8-bit counterparts only in the unit type,
// which selects the code point tables; null, unknown-code and range handling are the same code.
char* u_cdowlonglang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::LongWeekday, char32_t>(moment, code);
}
char* u_cdowshortlang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::ShortWeekday, char32_t>(moment, code);
}
char* u_cmonthlonglang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::LongMonth, char32_t>(moment, code);
}
// The cut counts code points, so Icelandic "ágúst" gives "ágú", three letters that take five bytes
// in UTF-8.
char* u_cmonthshortlang(const ISC_TIMESTAMP* moment, const char* code) {
    return name_of<Form::ShortMonth, char32_t>(moment, code);
}

// The twins are defined ahead of the family because its entries take their addresses through
// .utf8. The plain English functions have no twin.
VELMO_UTF8_TWIN(u_cdowlonglang, .sample = "TIMESTAMP '2024-03-11 00:00:00', 'hu'", .expect = "Hétfő",
                .doc = "The twin writes every name with its real letters: Hungarian ő and ű (\"Hétfő\"), the Breton apostrophe as ’ (\"Dimerc’her\").")
VELMO_UTF8_TWIN(u_cdowshortlang, .sample = "TIMESTAMP '2024-03-14 00:00:00', 'hu'", .expect = "Csüt",
                .doc = "The twin cuts at 4 characters.")
VELMO_UTF8_TWIN(u_cmonthlonglang, .sample = "TIMESTAMP '2024-04-01 00:00:00', 'hu'", .expect = "Április")
VELMO_UTF8_TWIN(u_cmonthshortlang, .sample = "TIMESTAMP '2024-08-01 00:00:00', 'is'", .expect = "ágú")

VELMO_FAMILY(date_names, "date", "Day and month names",
    VELMO_FN(cdowlong, .result_length = NAME_RESULT_LENGTH, .sample = "TIMESTAMP '2009-03-01 10:00:00'",
             .expect = "Sunday",
             .params = "moment",
             .doc = "The English name of the moment's weekday (\"Sunday\").",
             .search = "weekday name, day name"),
    VELMO_FN(cdowlonglang, .result_length = NAME_RESULT_LENGTH,
             .sample = "TIMESTAMP '2009-03-02 10:00:00', 'pt'", .expect = "Segunda-feira",
             .params = "moment, language",
             .doc = "The name of the moment's weekday in the language given by its code, see Language codes; an unknown code gives \"???\".",
             .search = "weekday name, day name, language",
             .utf8 = &u_cdowlonglang_twin),
    VELMO_FN(cdowshort, .result_length = NAME_RESULT_LENGTH, .sample = "TIMESTAMP '2009-03-04 10:00:00'",
             .expect = "Wed",
             .params = "moment",
             .doc = "The English abbreviated weekday name (\"Sun\").",
             .search = "weekday name, day name"),
    VELMO_FN(cdowshortlang, .result_length = NAME_RESULT_LENGTH,
             .sample = "TIMESTAMP '2009-03-01 10:00:00', 'nl'", .expect = "Zond",
             .params = "moment, language",
             .doc = "The short weekday name in the language given by its code (see Language codes), cut to at most 4 characters: languages without short names give the first four characters of the long one (\"Zond\"). An unknown code gives \"???\".",
             .search = "weekday name, day name, language",
             .utf8 = &u_cdowshortlang_twin),
    VELMO_FN(cmonthlong, .result_length = NAME_RESULT_LENGTH, .sample = "TIMESTAMP '2009-09-30 23:59:59'",
             .expect = "September",
             .params = "moment",
             .doc = "The English name of the moment's month (\"January\").",
             .search = "month name"),
    VELMO_FN(cmonthlonglang, .result_length = NAME_RESULT_LENGTH,
             .sample = "TIMESTAMP '2009-03-15 10:00:00', 'DE'", .expect = "M\xe4" "rz",
             .params = "moment, language",
             .doc = "The name of the moment's month in the language given by its code, see Language codes; an unknown code gives \"???\".",
             .search = "month name, language",
             .utf8 = &u_cmonthlonglang_twin),
    VELMO_FN(cmonthshort, .result_length = NAME_RESULT_LENGTH, .sample = "TIMESTAMP '2009-01-01 00:00:00'",
             .expect = "Jan",
             .params = "moment",
             .doc = "The first three letters of the English month name (\"Jan\").",
             .search = "month name"),
    VELMO_FN(cmonthshortlang, .result_length = NAME_RESULT_LENGTH,
             .sample = "TIMESTAMP '2009-07-14 12:00:00', 'fr'", .expect = "Jul",
             .params = "moment, language",
             .doc = "The first three characters of the month name in the language given by its code (see Language codes). With the code written exactly \"fr\", June and July give \"Jun\" and \"Jul\" (first, second and fourth letters); \"FR\" gives \"Jui\" for both. An unknown code gives \"???\".",
             .search = "month name, language",
             .utf8 = &u_cmonthshortlang_twin))
