#include "pools/CColonnaFiltro.h"

#include "leaguedata/ArchiveStream.h"

void CColonnaFiltro::SetAllowed(int match, const char* text) {
    SignText t{};
    for (int i = 0; i < 3 && text && text[i]; ++i) t[i] = text[i];
    allowed[match] = t;
}

bool CColonnaFiltro::Scores(int match, char sign) const {
    const SignText& t = allowed[match];
    if (t[0] == '-' || t[0] == 0) return false;
    const int s = sign == '1' ? 0 : (sign == 'X' ? 1 : 2);
    for (int i = 0; i < 4 && t[i]; ++i) {
        const int c = t[i] == '1' ? 0 : (t[i] == 'X' ? 1 : (t[i] == '2' ? 2 : -1));
        if (c == s) return true;
    }
    return false;
}

void CColonnaFiltro::Serialize(ArchiveStream& ar, char version) {
    const int fields = (ar.IsLoading() && version < 'o') ? 13 : kMatches;
    for (int m = 0; m < fields; ++m)
        for (int i = 0; i < 4; ++i) ar.io(allowed[m][i]);
    ar.io(minScore);
    ar.io(maxScore);
    ar.io(group);
    ar.io(active);
}
