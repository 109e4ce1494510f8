// Day and month names written out in UTF-8, independently of the library's
// byte-escaped ISO-8859-1 tables, to check those bytes.
#pragma once

#include <string>
#include <string_view>

namespace velmo::test {

// The position of a code is the row number in all three name tables below, so the four arrays must
// keep the same order. The tests pass the code found here to the library and compare the answer
// with the row of the same number. Row 2 must stay "fr", because the test of the short month names
// skips that row by its number. The size is fixed at 29: a longer list would not compile, but a
// shorter one would leave null pointers at the end, which latin1 cannot take.
inline constexpr const char* LANGUAGE_CODES_IN_ORDER[29] = {
    "uk", "de", "fr", "it", "es", "pt", "nl", "no", "se", "dk", "fi", "hu", "ie", "ee", "is",
    "al", "va", "v1", "c1", "s1", "s2", "w1", "b1", "b2", "n1", "za", "fo", "lu", "w2",
};

// Columns run from Sunday at 0 to Saturday at 6, the same count as weekday(d) in the test, which
// adds d days to a Sunday. The comparison is exact, so lower-case rows such as al, b2, fo and w2
// must stay lower-case. A name may use characters up to U+00FF and the right single quotation
// mark, since latin1 handles nothing else. This is why "Hétfõ" has õ, which is the byte 0xF5: the
// Hungarian ő is U+0151 and has no place in ISO-8859-1.
inline constexpr const char* LONG_WEEKDAYS_UTF8[29][7] = {
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},  // uk
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},  // de
    {"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},  // fr
    {"Domenica", "Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato"},  // it
    {"Domingo", "Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado"},  // es
    {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira", "Quinta-feira", "Sexta-feira", "Sábado"},  // pt
    {"Zondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag"},  // nl
    {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"},  // no
    {"Söndag", "Måndag", "Tisdag", "Onsdag", "Torsdag", "Fredag", "Lördag"},  // se
    {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"},  // dk
    {"Sunnuntai", "Maanantai", "Tiistai", "Keskiviikko", "Torstai", "Perjantai", "Lauantai"},  // fi
    {"Vasárnap", "Hétfõ", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat"},  // hu
    {"Dé Domhnaigh", "Dé Luain", "Dé Máirt", "Dé Céadaoin", "Déardaoin", "Dé hAoine", "Dé Sathairn"},  // ie
    {"Pühapäev", "Esmaspäev", "Teisipäev", "Kolmapäev", "Neljapäev", "Reede", "Laupäev"},  // ee
    {"Sunnudagur", "Mánudagur", "Þriðjudagur", "Miðvikudagur", "Fimmtudagur", "Föstudagur", "Laugardagur"},  // is
    {"e diel", "e hënë", "e martë", "e mërkurë", "e enjte", "e premte", "e shtunë"},  // al
    {"Dies Solis", "Dies Lunae", "Dies Martis", "Dies Mercurii", "Dies Jovis", "Dies Veneris", "Dies Saturni"},  // va
    {"Dominica", "Feria Secunda", "Feria Tertia", "Feria Quarta", "Feria Quinta", "Feria Sexta", "Sabbatum"},  // v1
    {"Diumenge", "Dilluns", "Dimarts", "Dimecres", "Dijous", "Divendres", "Dissabte"},  // c1
    {"Sunday", "Monanday", "Tysday", "Wadensday", "Fuirsday", "Friday", "Seturday"},  // s1
    {"Di-Dòmhnaich", "Di-Luain", "Di-Màirt", "Di-Ciadain", "Di-Ardaoin", "Di-Haoine", "Di-Sàthairne"},  // s2
    {"Dydd Sul", "Dydd Llun", "Dydd Mawrth", "Dydd Mercher", "Dydd Iau", "Dydd Gwener", "Dydd Sadwrn"},  // w1
    {"Disul", "Dilun", "Dimeurzh", "Dimerc’her", "Diriaou", "Digwener", "Disadorn"},  // b1
    {"igandea", "astelehena", "asteartea", "asteazkena", "osteguna", "ostirala", "larunbata"},  // b2
    {"Sundag", "Mandag", "Tysdag", "Onsdag", "Forsdag", "Fredag", "Laurdag"},  // n1
    {"Sondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrydag", "Saterdag"},  // za
    {"sunnudagur", "mánadagur", "týsdagur", "mikudagur", "hósdagur", "fríggjadagur", "leygardagur"},  // fo
    {"Sonndeg", "Méindeg", "Dënschdeg", "Mëttwoch", "Donneschdeg", "Freideg", "Samschdeg"},  // lu
    {"dimenge", "londi", "mårdi", "mierkidi", "djudi", "vénrdi", "semdi"},  // w2
};

// These entries are not yet cut: the test shortens them to four characters after the conversion.
// Rows such as nl, no and hu repeat the long names, so "Zondag" is expected as "Zond" and "Dé
// Domhnaigh" as "Dé D", while "So" and "2ª" are short enough to stay whole. In the rows va and w1
// all seven days shrink to the same text, "Dies" and "Dydd". The uncut name still matters
// elsewhere: datetostrlang writes the whole "Zondag" for %a in nl.
inline constexpr const char* SHORT_WEEKDAYS_UTF8[29][7] = {
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},  // uk
    {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},  // de
    {"Dim", "Lun", "Mar", "Mer", "Jeu", "Ven", "Sam"},  // fr
    {"Dom", "Lun", "Mar", "Mer", "Gio", "Ven", "Sab"},  // it
    {"Dom", "Lun", "Mar", "Miér", "Jue", "Viér", "Sáb"},  // es
    {"Dom", "2ª", "3ª", "4ª", "5ª", "6ª", "Sáb"},  // pt
    {"Zondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag"},  // nl
    {"Søndag", "Mandag", "Tirsdag", "Onsdag", "Torsdag", "Fredag", "Lørdag"},  // no
    {"Sö", "Må", "Ti", "On", "To", "Fr", "Lö"},  // se
    {"Søn", "Man", "Tir", "Ons", "Tor", "Fre", "Lør"},  // dk
    {"Su", "Ma", "Ti", "Ke", "To", "Pe", "La"},  // fi
    {"Vasárnap", "Hétfõ", "Kedd", "Szerda", "Csütörtök", "Péntek", "Szombat"},  // hu
    {"Dé Domhnaigh", "Dé Luain", "Dé Máirt", "Dé Céadaoin", "Déardaoin", "Dé hAoine", "Dé Sathairn"},  // ie
    {"Pühapäev", "Esmaspäev", "Teisipäev", "Kolmapäev", "Neljapäev", "Reede", "Laupäev"},  // ee
    {"Sunnudagur", "Mánudagur", "Þriðjudagur", "Miðvikudagur", "Fimmtudagur", "Föstudagur", "Laugardagur"},  // is
    {"e diel", "e hënë", "e martë", "e mërkurë", "e enjte", "e premte", "e shtunë"},  // al
    {"Dies Solis", "Dies Lunae", "Dies Martis", "Dies Mercurii", "Dies Jovis", "Dies Veneris", "Dies Saturni"},  // va
    {"Dominica", "Feria Secunda", "Feria Tertia", "Feria Quarta", "Feria Quinta", "Feria Sexta", "Sabbatum"},  // v1
    {"Diumenge", "Dilluns", "Dimarts", "Dimecres", "Dijous", "Divendres", "Dissabte"},  // c1
    {"Sunday", "Monanday", "Tysday", "Wadensday", "Fuirsday", "Friday", "Seturday"},  // s1
    {"Di-Dòmhnaich", "Di-Luain", "Di-Màirt", "Di-Ciadain", "Di-Ardaoin", "Di-Haoine", "Di-Sàthairne"},  // s2
    {"Dydd Sul", "Dydd Llun", "Dydd Mawrth", "Dydd Mercher", "Dydd Iau", "Dydd Gwener", "Dydd Sadwrn"},  // w1
    {"Disul", "Dilun", "Dimeurzh", "Dimerc’her", "Diriaou", "Digwener", "Disadorn"},  // b1
    {"igandea", "astelehena", "asteartea", "asteazkena", "osteguna", "ostirala", "larunbata"},  // b2
    {"Sundag", "Mandag", "Tysdag", "Onsdag", "Forsdag", "Fredag", "Laurdag"},  // n1
    {"Sondag", "Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrydag", "Saterdag"},  // za
    {"sunnudagur", "mánadagur", "týsdagur", "mikudagur", "hósdagur", "fríggjadagur", "leygardagur"},  // fo
    {"Sonndeg", "Méindeg", "Dënschdeg", "Mëttwoch", "Donneschdeg", "Freideg", "Samschdeg"},  // lu
    {"dimenge", "londi", "mårdi", "mierkidi", "djudi", "vénrdi", "semdi"},  // w2
};

// Columns run from January at 0 to December at 11, as in in_month(m), with six names to a line.
// The table serves the short names too, as their first three characters: "März" gives "Mär", and
// "An Márta" gives "An " with its space. "Juin" and "Juillet" would both give "Jui", which is why
// French needs a rule of its own. The apostrophe in "C'hwevrer" is the ASCII one, byte 0x27,
// unlike the quotation mark in the weekday "Dimerc’her", which becomes 0x92; the two must not be
// made alike.
inline constexpr const char* MONTHS_UTF8[29][12] = {
    {"January", "February", "March", "April", "May", "June",  // uk
     "July", "August", "September", "October", "November", "December"},
    {"Januar", "Februar", "März", "April", "Mai", "Juni",  // de
     "Juli", "August", "September", "Oktober", "November", "Dezember"},
    {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin",  // fr
     "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Guigno",  // it
     "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"},
    {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio",  // es
     "Julio", "Agosto", "Setiembre", "Octubre", "Noviembre", "Diciembre"},
    {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho",  // pt
     "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"},
    {"Januari", "Februari", "Maart", "April", "Mei", "Juni",  // nl
     "Juli", "Augustus", "September", "October", "November", "December"},
    {"Januar", "Februar", "Mars", "April", "Mai", "Juni",  // no
     "Juli", "August", "September", "Oktober", "November", "Desember"},
    {"Januari", "Februari", "Mars", "April", "Maj", "Juni",  // se
     "Juli", "Augusti", "September", "Oktober", "November", "December"},
    {"Januar", "Februar", "Marts", "April", "Maj", "Juni",  // dk
     "Juli", "August", "September", "Oktober", "November", "December"},
    {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu",  // fi
     "Heinäkuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"},
    {"Január", "Február", "Március", "Április", "Május", "Június",  // hu
     "Július", "Augusztus", "Szeptember", "Október", "November", "December"},
    {"Enáir", "Feabhra", "An Márta", "An t-Aibreán", "An Bhealtaine", "An Meitheamh",  // ie
     "Iúil", "Lúnasa", "Meán Fómhair", "Deireadh Fómhair", "Samhain", "Nollaig"},
    {"Jaanuar", "Veebruar", "Märts", "Aprill", "Mai", "Juuni",  // ee
     "Juuli", "August", "September", "Oktoober", "November", "Detsember"},
    {"janúar", "febrúar", "mars", "apríl", "maí", "júní",  // is
     "júlí", "ágúst", "september", "október", "nóvember", "desember"},
    {"janar", "shkurt", "mars", "prill", "maj", "qershor",  // al
     "korrik", "gusht", "shtator", "tetor", "nëntor", "dhjetor"},
    {"Ianuarius", "Februarius", "Martius", "Aprilis", "Maius", "Iunius",  // va
     "Iulius", "Augustus", "September", "October", "November", "December"},
    {"Ianuarius", "Februarius", "Martius", "Aprilis", "Maius", "Iunius",  // v1
     "Iulius", "Augustus", "September", "October", "November", "December"},
    {"Gener", "Febrer", "Març", "Abril", "Maig", "Juny",  // c1
     "Juliol", "Agost", "Setembre", "Octubre", "Novembre", "Desembre"},
    {"Januar", "Februar", "Mairch", "Apryle", "Mey", "Juin",  // s1
     "Julie", "Augist", "September", "October", "November", "Dizember"},
    {"an Faoilteach", "an Gearran", "an Márt", "an Giblean", "an Ceitean", "an t-Òg-mhios",  // s2
     "an t-luchar", "an Lúnasdal", "an t-Sultain", "an Dàmhair", "an t-Samhain", "an Dúbhlachd"},
    {"Ionawr", "Chwefror", "Mawrth", "Ebrill", "Mai", "Mehefin",  // w1
     "Gorffennaf", "Awst", "Medi", "Hydref", "Tachwedd", "Rhagfyr"},
    {"Genver", "C'hwevrer", "Meurzh", "Ebrel", "Mae", "Mezheven",  // b1
     "Gouere", "Eost", "Gwengolo", "Here", "Miz Du", "Kerzu"},
    {"urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina",  // b2
     "uztaila", "abuztua", "iraila", "urria", "azaroa", "abendua"},
    {"januar", "februar", "mars", "april", "mai", "juni",  // n1
     "juli", "august", "september", "oktober", "november", "desember"},
    {"Januarie", "Februarie", "Maart", "April", "Mei", "Junie",  // za
     "Julie", "Augustus", "September", "Oktober", "November", "Desember"},
    {"januar", "februar", "mars", "apríl", "mai", "juni",  // fo
     "juli", "august", "september", "oktober", "november", "desember"},
    {"Januar", "Februar", "Mäerz", "Abrëll", "Mee", "Juni",  // lu
     "Juli", "August", "September", "Oktouber", "November", "Dezember"},
    {"djanvî", "fevrî", "måss", "avri", "may", "djun",  // w2
     "djulete", "awousse", "setimbe", "octôbe", "nôvimbe", "decimbe"},
};

// The ISO-8859-1 bytes of a UTF-8 text; the right single quotation mark
// becomes 0x92, its Windows-1252 byte.
inline std::string latin1(std::string_view utf8) {
    // The input must be whole UTF-8 sequences within the range the tables use. Other characters
    // are not rejected but come out as a wrong byte: ő, U+0151, would be reduced to 0x51, the
    // letter Q.
    std::string out;
    // Here i stands on the first byte of a character. The branches step over any further bytes
    // themselves, and the loop adds the last step.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Plain char may be signed. Without the cast the byte 0xC3 could be -61, pass the test for
        // ASCII below and be copied unconverted.
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Bytes below 0x80 are the same in UTF-8 and ISO-8859-1.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c == 0xE2 && utf8.substr(i, 3) == "\u2019") {
            // U+2019 is the three bytes E2 80 99 and does not fit the two-byte formula below, so
            // it is matched as a whole. Near the end of the text substr returns fewer than three
            // bytes and the comparison simply fails.
            out += '\x92';
            // Skips 80 and 99; the loop's own step then leaves the character.
            i += 2;
        } else {
            // Moves on to the continuation byte, which has to exist, as operator[] of a
            // string_view does not check its index.
            unsigned char next = static_cast<unsigned char>(utf8[++i]);
            // The lead byte of a two-byte sequence holds the upper five bits of the code point and
            // the next byte the lower six. For ä, C3 A4, this is 3 << 6 = 0xC0 together with 0x24,
            // which makes 0xE4. For ª, C2 AA, it is 0x80 with 0x2A, which makes 0xAA.
            out += static_cast<char>(((c & 0x1F) << 6) | (next & 0x3F));
        }
    }
    // The result has one byte for each character, which the tests rely on when they cut it with
    // substr.
    return out;
}

}  // namespace velmo::test
