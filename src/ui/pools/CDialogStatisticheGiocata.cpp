#include "ui/pools/CDialogStatisticheGiocata.h"

#include "pools/CListaGiocateToto.h"
#include "ui/common/DialogCommon.h"
#include "ui/pools/CDialogAggiuntaSostituzioneStatistiche.h"
#include "ui/pools/CDialogDescrizioneGiocata.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDialogStatisticheGiocata::CDialogStatisticheGiocata(const CStatisticheToto& play, QWidget* parent)
    : QDialog(parent), play_(play), tips_(this) {
    setObjectName(QStringLiteral("CDialogStatisticheGiocata"));
    setWindowTitle(QStringLiteral("Tabulo 8 - Statistiche sulla giocata"));
    auto* date = new QLabel(this);
    date->setObjectName(QStringLiteral("static1695"));
    date->setAlignment(Qt::AlignCenter);
    labels_[1695] = date;
    QLayout* figures = BuildPlayFigures(this, false, labels_);
    archivia_ = Button("&Archivia", "button1721", this);
    note_ = Button("&Note...", "button1498", this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    AddControlToolTip(archivia_, &tips_,
                      QStringLiteral("Archivia la giocata ed aggiorna le statistiche sul totocalcio"));
    AddControlToolTip(note_, &tips_,
                      QStringLiteral("Permette di visualizzare e scrivere delle note relative alla giocata"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note_);
    buttons->addWidget(archivia_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* all = new QVBoxLayout(this);
    all->addWidget(date);
    all->addLayout(figures);
    all->addLayout(buttons);
    connect(note_, &QPushButton::clicked, this, &CDialogStatisticheGiocata::OnNote);
    connect(archivia_, &QPushButton::clicked, this, &CDialogStatisticheGiocata::OnArchivia);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ShowPlayFigures(play_, labels_);
}

void CDialogStatisticheGiocata::OnNote() {
    CDialogDescrizioneGiocata d(play_.notes, this);
    if (d.exec() == QDialog::Accepted) play_.notes = d.Notes();
}

void CDialogStatisticheGiocata::OnArchivia() {
    CListaGiocateToto archive;
    if (archive.Load() != 0) return;
    archive.ArchivePlay(play_, [this](std::int64_t newest) {
        CDialogAggiuntaSostituzioneStatistiche d(newest, this);
        if (d.exec() != QDialog::Accepted) return CListaGiocateToto::ArchiveChoice::Cancel;
        return d.Choice() == 1 ? CListaGiocateToto::ArchiveChoice::Add
                               : CListaGiocateToto::ArchiveChoice::Replace;
    });
}
