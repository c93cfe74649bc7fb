#include "ui/pools/PlayFigures.h"

#include "pools/CStatisticheToto.h"
#include "ui/common/DialogCommon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QGroupBox* PlayFigureGroup(const char* title, const std::vector<PlayFigureRow>& rows, QWidget* parent,
                           PlayFigureLabels& labels, int columns) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    auto* grid = new QGridLayout(box);
    const int perColumn = static_cast<int>((rows.size() + columns - 1) / columns);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int c = static_cast<int>(i) / perColumn, r = static_cast<int>(i) % perColumn;
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].label), box), r, 2 * c);
        grid->addWidget(ValueLabel(rows[i].id, box, labels), r, 2 * c + 1);
    }
    return box;
}

QLabel* ValueLabel(int id, QWidget* parent, PlayFigureLabels& labels) {
    auto* l = new QLabel(QStringLiteral("-"), parent);
    l->setObjectName(QStringLiteral("static%1").arg(id));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    labels[id] = l;
    return l;
}

QLayout* BuildPlayFigures(QWidget* parent, bool browsePage, PlayFigureLabels& labels) {
    auto* played = PlayFigureGroup("SISTEMA GIOCATO",
                                   {{1696, "Doppie :"},
                                    {1697, "Triple :"},
                                    {1698, "Punti Sistema Integrale :"},
                                    {1699, "Punti Colonna Base :"},
                                    {1700, browsePage ? "Riduzione :" : "Tipo Riduzione :"},
                                    {1701, "Punti Sistema Ridotto :"},
                                    {1702, "Colonne Sistema Ridotto :"}},
                                   parent, labels);
    labels[1700]->setMinimumWidth(labels[1700]->fontMetrics().horizontalAdvance(
        QStringLiteral("A Correzione di 0-0 Errori  ")));
    auto* done = PlayFigureGroup("INTERVENTI COMPIUTI SUL SISTEMA ORIGINALE",
                                 {{1703, "Pronostici Fissati dall'Utente :"},
                                  {1704, "Fissa --> Doppia :"},
                                  {1705, "Doppia --> Tripla :"},
                                  {1706, "Tripla --> Doppia :"},
                                  {1707, "Doppia --> Fissa :"},
                                  {1708, "Aumenta gli '1' :"},
                                  {1709, "Aumenta gli 'X' :"},
                                  {1710, "Aumenta i '2' :"},
                                  {1711, "Diminuisci gli '1' :"},
                                  {1712, "Diminuisci gli 'X' :"},
                                  {1713, "Diminuisci i '2' :"}},
                                 parent, labels, 2);
    auto* proposed = PlayFigureGroup("SISTEMA ORIGINALE PROPOSTO",
                                     {{1714, "Doppie :"},
                                      {1715, "Triple :"},
                                      {1716, "Punti Sistema Integrale :"},
                                      {1717, "Punti Colonna Base :"}},
                                     parent, labels);
    auto* needed = PlayFigureGroup("INTERVENTI NECESSARI PER IL 12",
                                   {{1718, "Fissa --> Doppia :"}, {1719, "Doppia --> Tripla :"}}, parent, labels);
    auto* left = new QVBoxLayout;
    left->addWidget(played);
    left->addWidget(proposed);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(done);
    right->addWidget(needed);
    right->addStretch(1);
    auto* all = new QHBoxLayout;
    all->addLayout(left);
    all->addLayout(right);
    return all;
}

void ShowPlayFigures(const CStatisticheToto& p, const PlayFigureLabels& labels) {
    auto set = [&](int id, const QString& text) {
        const auto it = labels.find(id);
        if (it != labels.end()) it->second->setText(text);
    };
    auto num = [&](int id, long long v) { set(id, QString::number(v)); };
    set(1695, FromLatin1(FormatPlayDate(p.date)));
    num(1696, p.playedDoubles);
    num(1697, p.playedTriples);
    num(1698, p.playedIntegralPoints);
    num(1699, p.playedBasePoints);
    set(1700, FromLatin1(p.ReductionName()));
    num(1701, p.reducedPoints);
    num(1702, p.reducedColumns);
    num(1703, p.userPredictions);
    for (int i = 0; i < CStatisticheToto::kInterventions; ++i) num(1704 + i, p.interventions[i]);
    num(1714, p.proposedDoubles);
    num(1715, p.proposedTriples);
    num(1716, p.proposedIntegralPoints);
    num(1717, p.proposedBasePoints);
    num(1718, p.neededFixedToDouble);
    num(1719, p.neededDoubleToTriple);
}
