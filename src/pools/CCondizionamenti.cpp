#include "pools/CCondizionamenti.h"

#include "leaguedata/ArchiveStream.h"

#include <algorithm>
#include <cmath>

int CCondizionamenti::DeleteFilterColumn(int number) {
    InsiemeCondizioni& c = cur;
    if (number < 1 || number > c.filterCount || c.filterCount > InsiemeCondizioni::kMaxFilterColumns)
        return -1;
    const int at = number - 1;
    const CColonnaFiltro& f = c.filters[at];
    if (f.active && f.group >= 'A' && f.group <= 'Z') {
        const int g = f.group - 'A';
        c.groupColumnCount[g] -= 1;
        if (c.groupMax[g] > c.groupColumnCount[g]) c.groupMax[g] = c.groupColumnCount[g];
        if (c.groupColumnCount[g] == 0 && c.maxVerifiedGroups > 0) {
            c.maxVerifiedGroups -= 1;
            if (c.minVerifiedGroups > c.maxVerifiedGroups) c.minVerifiedGroups = c.maxVerifiedGroups;
        }
    }
    for (int i = at; i + 1 < c.filterCount; ++i) c.filters[i] = c.filters[i + 1];
    c.filterCount -= 1;
    c.filters[c.filterCount] = CColonnaFiltro();
    return 0;
}

int CCondizionamenti::TestSignCounts(const char* signs) const {
    int n[3] = {0, 0, 0};
    for (int m = 0; m < 14; ++m) ++n[SignIndex(signs[m])];
    for (int s = 0; s < 3; ++s)
        if (n[s] < cur.minSigns[s] || n[s] > cur.maxSigns[s]) return 0;
    return 1;
}

int CCondizionamenti::TestConsecutiveSigns(const char* signs) const {
    int run[3] = {0, 0, 0}, longest[3] = {0, 0, 0};
    for (int m = 0; m < 14; ++m) {
        const int s = SignIndex(signs[m]);
        for (int k = 0; k < 3; ++k) {
            if (k == s) {
                if (++run[k] > longest[k]) longest[k] = run[k];
            } else {
                run[k] = 0;
            }
        }
    }
    for (int s = 0; s < 3; ++s)
        if (longest[s] < cur.minRun[s] || longest[s] > cur.maxRun[s]) return 0;
    return 1;
}

int CCondizionamenti::TestFilterColumns(const char* signs) const {
    int satisfied[InsiemeCondizioni::kGroups] = {};
    const int count = std::min<int>(cur.filterCount, InsiemeCondizioni::kMaxFilterColumns);
    for (int f = 0; f < count; ++f) {
        const CColonnaFiltro& col = cur.filters[f];
        if (!col.active || col.group < 'A' || col.group > 'Z') continue;
        int score = 0;
        for (int m = 0; m < 14; ++m)
            if (col.Scores(m, signs[m])) ++score;
        if (col.minScore <= score && score <= col.maxScore) ++satisfied[col.group - 'A'];
    }
    int verified = 0;
    for (int g = 0; g < InsiemeCondizioni::kGroups; ++g)
        if (cur.groupColumnCount[g] >= 1 && cur.groupMin[g] <= satisfied[g] &&
            satisfied[g] <= cur.groupMax[g])
            ++verified;
    return cur.minVerifiedGroups <= verified && verified <= cur.maxVerifiedGroups;
}

void CCondizionamenti::Serialize(ArchiveStream& ar, char version) {
    // Reading goes into a copy first, so that a refused record leaves the set as it was.
    InsiemeCondizioni c = cur;
    ar.io(c.signCountOn).io(c.runOn).io(c.probabilityOn);
    ar.io(c.minVerifiedGroups).io(c.maxVerifiedGroups).io(c.reduceN1);
    for (int s = 0; s < 3; ++s) ar.io(c.minSigns[s]).io(c.maxSigns[s]);
    for (int s = 0; s < 3; ++s) ar.io(c.minRun[s]).io(c.maxRun[s]);
    ar.io(c.lowestProbability).io(c.highestProbability);
    if (!std::isfinite(c.lowestProbability) || !std::isfinite(c.highestProbability))
        throw ArchiveException("conditions: a probability limit that is not a number");
    ar.io(c.filterCount);
    if (c.filterCount < 0 || c.filterCount > InsiemeCondizioni::kMaxFilterColumns)
        throw ArchiveException("conditions: bad filter column count");
    for (int g = 0; g < InsiemeCondizioni::kGroups; ++g)
        ar.io(c.groupMin[g]).io(c.groupMax[g]).io(c.groupColumnCount[g]);
    for (int f = 0; f < c.filterCount; ++f) {
        c.filters[f].Serialize(ar, version);
        if (c.filters[f].active && (c.filters[f].group < 'A' || c.filters[f].group > 'Z'))
            throw ArchiveException("conditions: filter column without a group");
    }
    if (ar.IsLoading()) cur = c;
}
