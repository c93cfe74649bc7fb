#include "TeamNames.h"

#include "leaguedata/LeagueTables.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<LeagueSource, 17> kSources = {{
    {kSerieA, "it.1", "it.1"},
    {kSerieB, "it.2", "it.2"},
    {kAustria, "at.1", "at.1"},
    {kBelgio, "be.1", "be.1"},
    {kDanimarca, "dk.1", "dk.1"},
    {kFrancia, "fr.1", "fr.1"},
    {kGermania, "de.1", "de.1"},
    {kInghilterra, "eng.1", "en.1"},
    {kOlanda, "nl.1", "nl.1"},
    {kPortogallo, "pt.1", "pt.1"},
    {kScozia, "sco.1", "sco.1"},
    {kSpagna, "es.1", "es.1"},
    {kSvizzera, "ch.1", "ch.1"},
    {kFinlandia, "fi.1", "fi.1"},
    {kNorvegia, "no.1", "no.1"},
    {kSvezia, "se.1", "se.1"},
    {kRussia, "ru.1", "ru.1"},
}};

// Derived from the seasons both sources hold (2022-23 and 2023-24: the same match on the same
// day with the same score); clubs new in the later seasons take the name football-data gave
// them in an earlier season, or their plain short name.
constexpr TeamNamePair kOpenFootballNames[] = {
    {kSerieA, "AC Milan", "Milan"},
    {kSerieA, "AC Monza", "Monza"},
    {kSerieA, "AC Pisa 1909", "Pisa"},
    {kSerieA, "ACF Fiorentina", "Fiorentina"},
    {kSerieA, "AS Roma", "Roma"},
    {kSerieA, "Atalanta BC", "Atalanta"},
    {kSerieA, "Bologna FC 1909", "Bologna"},
    {kSerieA, "Cagliari Calcio", "Cagliari"},
    {kSerieA, "Como 1907", "Como"},
    {kSerieA, "Empoli FC", "Empoli"},
    {kSerieA, "FC Internazionale Milano", "Inter"},
    {kSerieA, "Frosinone Calcio", "Frosinone"},
    {kSerieA, "Genoa CFC", "Genoa"},
    {kSerieA, "Hellas Verona FC", "Verona"},
    {kSerieA, "Juventus FC", "Juventus"},
    {kSerieA, "Parma Calcio 1913", "Parma"},
    {kSerieA, "SS Lazio", "Lazio"},
    {kSerieA, "SSC Napoli", "Napoli"},
    {kSerieA, "Spezia Calcio", "Spezia"},
    {kSerieA, "Torino FC", "Torino"},
    {kSerieA, "UC Sampdoria", "Sampdoria"},
    {kSerieA, "US Cremonese", "Cremonese"},
    {kSerieA, "US Lecce", "Lecce"},
    {kSerieA, "US Salernitana 1919", "Salernitana"},
    {kSerieA, "US Sassuolo Calcio", "Sassuolo"},
    {kSerieA, "Udinese Calcio", "Udinese"},
    {kSerieA, "Venezia FC", "Venezia"},

    {kSerieB, "AC Monza", "Monza"},
    {kSerieB, "AC Reggiana 1919", "Reggiana"},
    {kSerieB, "AS Cittadella", "Cittadella"},
    {kSerieB, "Brescia Calcio", "Brescia"},
    {kSerieB, "Calcio Padova", "Padova"},
    {kSerieB, "Carrarese Calcio", "Carrarese"},
    {kSerieB, "Cesena FC", "Cesena"},
    {kSerieB, "Cosenza Calcio", "Cosenza"},
    {kSerieB, "Delfino Pescara", "Pescara"},
    {kSerieB, "Empoli FC", "Empoli"},
    {kSerieB, "FC Südtirol", "Sudtirol"},
    {kSerieB, "Frosinone Calcio", "Frosinone"},
    {kSerieB, "Juve Stabia", "Juve Stabia"},
    {kSerieB, "Mantova 1911 SSD", "Mantova"},
    {kSerieB, "Modena FC", "Modena"},
    {kSerieB, "Palermo FC", "Palermo"},
    {kSerieB, "Pisa SC", "Pisa"},
    {kSerieB, "SSC Bari", "Bari"},
    {kSerieB, "Sampdoria", "Sampdoria"},
    {kSerieB, "Sassuolo Calcio", "Sassuolo"},
    {kSerieB, "Spezia Calcio", "Spezia"},
    {kSerieB, "US Avellino", "Avellino"},
    {kSerieB, "US Catanzaro", "Catanzaro"},
    {kSerieB, "US Cremonese", "Cremonese"},
    {kSerieB, "US Salernitana 1919", "Salernitana"},
    {kSerieB, "Venezia FC", "Venezia"},
    {kSerieB, "Virtus Entella", "Virtus Entella"},

    {kAustria, "Austria Lustenau", "A. Lustenau"},
    {kAustria, "Austria Wien", "Austria Vienna"},
    {kAustria, "FC Blau Weiß Linz", "BW Linz"},
    {kAustria, "Grazer AK", "Grazer AK"},
    {kAustria, "LASK", "LASK"},
    {kAustria, "RB Salzburg", "Salzburg"},
    {kAustria, "Rapid Wien", "SK Rapid"},
    {kAustria, "SCR Altach", "Altach"},
    {kAustria, "SK Austria Klagenfurt", "A. Klagenfurt"},
    {kAustria, "SV Ried", "Ried"},
    {kAustria, "Sturm Graz", "Sturm Graz"},
    {kAustria, "TSV Hartberg", "Hartberg"},
    {kAustria, "WSG Tirol", "Tirol"},
    {kAustria, "Wolfsberger AC", "Wolfsberger AC"},

    {kBelgio, "Cercle Brugge", "Cercle Brugge"},
    {kBelgio, "Club Brugge KV", "Club Brugge"},
    {kBelgio, "FCV Dender EH", "Dender"},
    {kBelgio, "K Beerschot VA", "Beerschot VA"},
    {kBelgio, "KAA Gent", "Gent"},
    {kBelgio, "KRC Genk", "Genk"},
    {kBelgio, "KV Kortrijk", "Kortrijk"},
    {kBelgio, "KV Mechelen", "Mechelen"},
    {kBelgio, "KVC Westerlo", "Westerlo"},
    {kBelgio, "Oud-Heverlee Leuven", "Oud-Heverlee Leuven"},
    {kBelgio, "RAAL La Louviére", "La Louviere"},
    {kBelgio, "RSC Anderlecht", "Anderlecht"},
    {kBelgio, "Royal Antwerp FC", "Antwerp"},
    {kBelgio, "SV Zulte Waregem", "Waregem"},
    {kBelgio, "Sint-Truidense VV", "St Truiden"},
    {kBelgio, "Sporting Charleroi", "Charleroi"},
    {kBelgio, "Standard Liège", "Standard"},
    {kBelgio, "Union Saint-Gilloise", "St. Gilloise"},

    {kFrancia, "AC Ajaccio", "Ajaccio"},
    {kFrancia, "AJ Auxerre", "Auxerre"},
    {kFrancia, "AS Monaco", "Monaco"},
    {kFrancia, "AS Monaco FC", "Monaco"},
    {kFrancia, "AS Saint-Étienne", "St Etienne"},
    {kFrancia, "Angers SCO", "Angers"},
    {kFrancia, "Clermont Foot 63", "Clermont"},
    {kFrancia, "ESTAC Troyes", "Troyes"},
    {kFrancia, "FC Lorient", "Lorient"},
    {kFrancia, "FC Metz", "Metz"},
    {kFrancia, "FC Nantes", "Nantes"},
    {kFrancia, "Le Havre AC", "Le Havre"},
    {kFrancia, "Lille OSC", "Lille"},
    {kFrancia, "Montpellier HSC", "Montpellier"},
    {kFrancia, "OGC Nice", "Nice"},
    {kFrancia, "Olympique Lyonnais", "Lyon"},
    {kFrancia, "Olympique Marseille", "Marseille"},
    {kFrancia, "Olympique de Marseille", "Marseille"},
    {kFrancia, "Paris FC", "Paris FC"},
    {kFrancia, "Paris Saint-Germain", "Paris SG"},
    {kFrancia, "Paris Saint-Germain FC", "Paris SG"},
    {kFrancia, "RC Lens", "Lens"},
    {kFrancia, "RC Strasbourg", "Strasbourg"},
    {kFrancia, "RC Strasbourg Alsace", "Strasbourg"},
    {kFrancia, "Racing Club de Lens", "Lens"},
    {kFrancia, "Stade Brestois 29", "Brest"},
    {kFrancia, "Stade Rennais", "Rennes"},
    {kFrancia, "Stade Rennais FC 1901", "Rennes"},
    {kFrancia, "Stade de Reims", "Reims"},
    {kFrancia, "Toulouse FC", "Toulouse"},

    {kGermania, "1. FC Heidenheim 1846", "Heidenheim"},
    {kGermania, "1. FC Köln", "FC Koln"},
    {kGermania, "1. FC Union Berlin", "Union Berlin"},
    {kGermania, "1. FSV Mainz 05", "Mainz"},
    {kGermania, "Bayer 04 Leverkusen", "Leverkusen"},
    {kGermania, "Borussia Dortmund", "Dortmund"},
    {kGermania, "Borussia Mönchengladbach", "M'gladbach"},
    {kGermania, "Eintracht Frankfurt", "Ein Frankfurt"},
    {kGermania, "FC Augsburg", "Augsburg"},
    {kGermania, "FC Bayern München", "Bayern Munich"},
    {kGermania, "FC Schalke 04", "Schalke 04"},
    {kGermania, "FC St. Pauli 1910", "St Pauli"},
    {kGermania, "Hamburger SV", "Hamburg"},
    {kGermania, "Hertha BSC", "Hertha"},
    {kGermania, "Holstein Kiel", "Holstein Kiel"},
    {kGermania, "RB Leipzig", "RB Leipzig"},
    {kGermania, "SC Freiburg", "Freiburg"},
    {kGermania, "SV Darmstadt 98", "Darmstadt"},
    {kGermania, "SV Werder Bremen", "Werder Bremen"},
    {kGermania, "TSG 1899 Hoffenheim", "Hoffenheim"},
    {kGermania, "VfB Stuttgart", "Stuttgart"},
    {kGermania, "VfL Bochum 1848", "Bochum"},
    {kGermania, "VfL Wolfsburg", "Wolfsburg"},

    {kInghilterra, "AFC Bournemouth", "Bournemouth"},
    {kInghilterra, "Arsenal FC", "Arsenal"},
    {kInghilterra, "Aston Villa FC", "Aston Villa"},
    {kInghilterra, "Brentford FC", "Brentford"},
    {kInghilterra, "Brighton & Hove Albion FC", "Brighton"},
    {kInghilterra, "Burnley FC", "Burnley"},
    {kInghilterra, "Chelsea FC", "Chelsea"},
    {kInghilterra, "Crystal Palace FC", "Crystal Palace"},
    {kInghilterra, "Everton FC", "Everton"},
    {kInghilterra, "Fulham FC", "Fulham"},
    {kInghilterra, "Ipswich Town FC", "Ipswich"},
    {kInghilterra, "Leeds United FC", "Leeds"},
    {kInghilterra, "Leicester City FC", "Leicester"},
    {kInghilterra, "Liverpool FC", "Liverpool"},
    {kInghilterra, "Luton Town FC", "Luton"},
    {kInghilterra, "Manchester City FC", "Man City"},
    {kInghilterra, "Manchester United FC", "Man United"},
    {kInghilterra, "Newcastle United FC", "Newcastle"},
    {kInghilterra, "Nottingham Forest FC", "Nott'm Forest"},
    {kInghilterra, "Sheffield United FC", "Sheffield United"},
    {kInghilterra, "Southampton FC", "Southampton"},
    {kInghilterra, "Sunderland AFC", "Sunderland"},
    {kInghilterra, "Tottenham Hotspur FC", "Tottenham"},
    {kInghilterra, "West Ham United FC", "West Ham"},
    {kInghilterra, "Wolverhampton Wanderers FC", "Wolves"},

    {kOlanda, "AFC Ajax", "Ajax"},
    {kOlanda, "AZ", "AZ Alkmaar"},
    {kOlanda, "AZ Alkmaar", "AZ Alkmaar"},
    {kOlanda, "Almere City FC", "Almere City"},
    {kOlanda, "FC Emmen", "FC Emmen"},
    {kOlanda, "FC Groningen", "Groningen"},
    {kOlanda, "FC Twente", "Twente"},
    {kOlanda, "FC Twente '65", "Twente"},
    {kOlanda, "FC Utrecht", "Utrecht"},
    {kOlanda, "FC Volendam", "Volendam"},
    {kOlanda, "Feyenoord", "Feyenoord"},
    {kOlanda, "Feyenoord Rotterdam", "Feyenoord"},
    {kOlanda, "Fortuna Sittard", "For Sittard"},
    {kOlanda, "Go Ahead Eagles", "Go Ahead Eagles"},
    {kOlanda, "Heracles Almelo", "Heracles"},
    {kOlanda, "NAC Breda", "NAC Breda"},
    {kOlanda, "NEC", "Nijmegen"},
    {kOlanda, "NEC Nijmegen", "Nijmegen"},
    {kOlanda, "PEC Zwolle", "Zwolle"},
    {kOlanda, "PSV", "PSV Eindhoven"},
    {kOlanda, "PSV Eindhoven", "PSV Eindhoven"},
    {kOlanda, "RKC Waalwijk", "Waalwijk"},
    {kOlanda, "SBV Excelsior", "Excelsior"},
    {kOlanda, "SBV Vitesse", "Vitesse"},
    {kOlanda, "SC Cambuur", "Cambuur"},
    {kOlanda, "SC Heerenveen", "Heerenveen"},
    {kOlanda, "Sparta Rotterdam", "Sparta Rotterdam"},
    {kOlanda, "Telstar 1963", "Telstar"},
    {kOlanda, "Vitesse", "Vitesse"},
    {kOlanda, "Willem II Tilburg", "Willem II"},
    {kOlanda, "sc Heerenveen", "Heerenveen"},

    {kPortogallo, "AVS", "AVS"},
    {kPortogallo, "Boavista", "Boavista"},
    {kPortogallo, "Boavista FC", "Boavista"},
    {kPortogallo, "CD Nacional", "Nacional"},
    {kPortogallo, "CD Santa Clara", "Santa Clara"},
    {kPortogallo, "CD Tondela", "Tondela"},
    {kPortogallo, "CF Estrela da Amadora", "Estrela"},
    {kPortogallo, "CS Marítimo", "Maritimo"},
    {kPortogallo, "Casa Pia AC", "Casa Pia"},
    {kPortogallo, "FC Alverca", "Alverca"},
    {kPortogallo, "FC Arouca", "Arouca"},
    {kPortogallo, "FC Famalicão", "Famalicao"},
    {kPortogallo, "FC Porto", "Porto"},
    {kPortogallo, "FC Vizela", "Vizela"},
    {kPortogallo, "GD Chaves", "Chaves"},
    {kPortogallo, "GD Estoril", "Estoril"},
    {kPortogallo, "GD Estoril Praia", "Estoril"},
    {kPortogallo, "Gil Vicente", "Gil Vicente"},
    {kPortogallo, "Gil Vicente FC", "Gil Vicente"},
    {kPortogallo, "Moreirense FC", "Moreirense"},
    {kPortogallo, "Paços de Ferreira", "Pacos Ferreira"},
    {kPortogallo, "Portimonense SC", "Portimonense"},
    {kPortogallo, "Rio Ave FC", "Rio Ave"},
    {kPortogallo, "SC Farense", "Farense"},
    {kPortogallo, "SL Benfica", "Benfica"},
    {kPortogallo, "Sport Lisboa e Benfica", "Benfica"},
    {kPortogallo, "Sporting Braga", "Sp Braga"},
    {kPortogallo, "Sporting CP", "Sp Lisbon"},
    {kPortogallo, "Sporting Clube de Braga", "Sp Braga"},
    {kPortogallo, "Sporting Clube de Portugal", "Sp Lisbon"},
    {kPortogallo, "Vitória Guimarães", "Guimaraes"},

    {kScozia, "Aberdeen FC", "Aberdeen"},
    {kScozia, "Celtic FC", "Celtic"},
    {kScozia, "Dundee FC", "Dundee"},
    {kScozia, "Dundee United", "Dundee United"},
    {kScozia, "Falkirk FC", "Falkirk"},
    {kScozia, "Heart of Midlothian", "Hearts"},
    {kScozia, "Hibernian FC", "Hibernian"},
    {kScozia, "Kilmarnock FC", "Kilmarnock"},
    {kScozia, "Livingston FC", "Livingston"},
    {kScozia, "Motherwell FC", "Motherwell"},
    {kScozia, "Rangers FC", "Rangers"},
    {kScozia, "Ross County FC", "Ross County"},
    {kScozia, "St. Johnstone FC", "St Johnstone"},
    {kScozia, "St. Mirren FC", "St Mirren"},

    {kSpagna, "Athletic Club", "Ath Bilbao"},
    {kSpagna, "CA Osasuna", "Osasuna"},
    {kSpagna, "CD Leganés", "Leganes"},
    {kSpagna, "Club Atlético de Madrid", "Ath Madrid"},
    {kSpagna, "Cádiz CF", "Cadiz"},
    {kSpagna, "Deportivo Alavés", "Alaves"},
    {kSpagna, "Elche CF", "Elche"},
    {kSpagna, "FC Barcelona", "Barcelona"},
    {kSpagna, "Getafe CF", "Getafe"},
    {kSpagna, "Girona FC", "Girona"},
    {kSpagna, "Granada CF", "Granada"},
    {kSpagna, "Levante UD", "Levante"},
    {kSpagna, "RC Celta de Vigo", "Celta"},
    {kSpagna, "RCD Espanyol de Barcelona", "Espanol"},
    {kSpagna, "RCD Mallorca", "Mallorca"},
    {kSpagna, "Rayo Vallecano de Madrid", "Vallecano"},
    {kSpagna, "Real Betis Balompié", "Betis"},
    {kSpagna, "Real Madrid CF", "Real Madrid"},
    {kSpagna, "Real Oviedo", "Oviedo"},
    {kSpagna, "Real Sociedad de Fútbol", "Sociedad"},
    {kSpagna, "Real Valladolid CF", "Valladolid"},
    {kSpagna, "Sevilla FC", "Sevilla"},
    {kSpagna, "UD Almería", "Almeria"},
    {kSpagna, "UD Las Palmas", "Las Palmas"},
    {kSpagna, "Valencia CF", "Valencia"},
    {kSpagna, "Villarreal CF", "Villarreal"},
};

// Clubs that football-data spells two ways in different seasons (or, for Ham-Kam, within one).
constexpr TeamNamePair kSpellingVariants[] = {
    {kGermania, "M'Gladbach", "M'gladbach"},
    {kGermania, "Fortuna Dusseldorf", "Dusseldorf"},
    {kSpagna, "Villareal", "Villarreal"},
    {kNorvegia, "Ham-Kam", "HamKam"},
    {kSvezia, "Osters", "Oster"},
    {kOlanda, "Roda", "Roda JC"},
    {kOlanda, "Sparta Rotterdam", "Sparta"},
    {kBelgio, "Mouscron-Peruwelz", "Mouscron"},
    {kPortogallo, "Campomaior", "Campomaiorense"},
    {kPortogallo, "Desp. Chaves", "Chaves"},
};

// Names that do not fit a 15-character team name.
constexpr TeamNamePair kShortTeamNames[] = {
    {kAustria, "Wacker Innsbruck", "Innsbruck"},
    {kBelgio, "Oud-Heverlee Leuven", "OH Leuven"},
    {kBelgio, "Waasland-Beveren", "Waasland-Bev"},
    {kFrancia, "Evian Thonon Gaillard", "Evian TG"},
    {kInghilterra, "Sheffield United", "Sheffield Utd"},
    {kRussia, "Lokomotiv Moscow", "Lok Moscow"},
    {kRussia, "Volga N. Novgorod", "Volga NN"},
    {kRussia, "FK Anzi Makhackala", "Anzi Makhackala"},
    {kRussia, "Volgar-Astrakhan", "Volgar"},
};

constexpr TeamNamePair kExcludedRounds[] = {
    {kSerieB, "Playoff", nullptr},
    {kSerieB, "Playout", nullptr},
    {kBelgio, "ECL Playoff", nullptr},
    // The play-off for a Europa League place after the season (semifinal and final).
    {kAustria, "Europa League Finals", nullptr},
};

const char* Lookup(std::span<const TeamNamePair> table, int league, std::string_view from) {
    for (const TeamNamePair& p : table) {
        if (p.league == league && from == p.from) return p.to;
    }
    return nullptr;
}

// Plain letters for U+00C0..U+00FF; '\0' where a longer or no replacement applies.
constexpr char kLatin1Plain[] =
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0"
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";

struct Special {
    std::uint32_t cp;
    const char* plain;
};
constexpr Special kSpecial[] = {
    {0xC6, "AE"}, {0xDE, "Th"}, {0xDF, "ss"}, {0xE6, "ae"}, {0xFE, "th"},
    {0x100, "A"}, {0x101, "a"}, {0x102, "A"}, {0x103, "a"}, {0x104, "A"}, {0x105, "a"},
    {0x106, "C"}, {0x107, "c"}, {0x10C, "C"}, {0x10D, "c"}, {0x10E, "D"}, {0x10F, "d"},
    {0x110, "D"}, {0x111, "d"}, {0x112, "E"}, {0x113, "e"}, {0x116, "E"}, {0x117, "e"},
    {0x118, "E"}, {0x119, "e"}, {0x11A, "E"}, {0x11B, "e"}, {0x11E, "G"}, {0x11F, "g"},
    {0x12A, "I"}, {0x12B, "i"}, {0x130, "I"}, {0x131, "i"}, {0x139, "L"}, {0x13A, "l"},
    {0x13D, "L"}, {0x13E, "l"}, {0x141, "L"}, {0x142, "l"}, {0x143, "N"}, {0x144, "n"},
    {0x147, "N"}, {0x148, "n"}, {0x14C, "O"}, {0x14D, "o"}, {0x150, "O"}, {0x151, "o"},
    {0x152, "OE"}, {0x153, "oe"}, {0x154, "R"}, {0x155, "r"}, {0x158, "R"}, {0x159, "r"},
    {0x15A, "S"}, {0x15B, "s"}, {0x15E, "S"}, {0x15F, "s"}, {0x160, "S"}, {0x161, "s"},
    {0x162, "T"}, {0x163, "t"}, {0x164, "T"}, {0x165, "t"}, {0x16A, "U"}, {0x16B, "u"},
    {0x16E, "U"}, {0x16F, "u"}, {0x170, "U"}, {0x171, "u"}, {0x178, "Y"}, {0x179, "Z"},
    {0x17A, "z"}, {0x17B, "Z"}, {0x17C, "z"}, {0x17D, "Z"}, {0x17E, "z"},
};

}  // namespace

std::span<const LeagueSource> LeagueSources() { return kSources; }

const LeagueSource* FindLeagueSource(int league) {
    for (const LeagueSource& s : kSources) {
        if (s.league == league) return &s;
    }
    return nullptr;
}

std::span<const TeamNamePair> OpenFootballNames() { return kOpenFootballNames; }
std::span<const TeamNamePair> SpellingVariants() { return kSpellingVariants; }
std::span<const TeamNamePair> ShortTeamNames() { return kShortTeamNames; }

std::optional<std::string> FootballDataName(int league, std::string_view openFootballName) {
    if (const char* to = Lookup(kOpenFootballNames, league, openFootballName)) return std::string(to);
    return std::nullopt;
}

std::optional<std::string> ToPlainAscii(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        std::uint32_t cp = 0;
        std::size_t len = 0;
        if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return std::nullopt;
        if (i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += len;
        const char* plain = nullptr;
        for (const Special& sp : kSpecial) {
            if (sp.cp == cp) { plain = sp.plain; break; }
        }
        if (plain) {
            out += plain;
        } else if (cp >= 0xC0 && cp <= 0xFF && kLatin1Plain[cp - 0xC0] != '\0') {
            out += kLatin1Plain[cp - 0xC0];
        } else {
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> ShippedTeamName(int league, std::string_view footballDataName) {
    std::string name(footballDataName);
    if (const char* to = Lookup(kSpellingVariants, league, name)) name = to;
    if (const char* to = Lookup(kShortTeamNames, league, name)) name = to;
    auto plain = ToPlainAscii(name);
    if (!plain) return std::nullopt;
    // One word: blanks become '.', and a blank after a '.' ("St. Gallen") just goes.
    std::string word;
    for (char c : *plain) {
        if (c != ' ') word += c;
        else if (word.empty() || word.back() != '.') word += '.';
    }
    return word;
}

bool IsExcludedRound(int league, std::string_view round) {
    for (const TeamNamePair& p : kExcludedRounds) {
        if (p.league == league && round.starts_with(p.from)) return true;
    }
    return false;
}
