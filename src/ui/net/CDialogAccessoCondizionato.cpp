#include "ui/net/CDialogAccessoCondizionato.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "ui/common/Worker.h"

namespace {

// The lines above the login, and the warning's lines under it.
constexpr const char* kIntroductionLines[] = {
    "Non sempre le quote di GLOBET® sono disponibili liberamente su internet per tutti",
    "In alcuni momenti sono scaricabili solo da chi è registrato presso il Bookmaker GLOBET®",
    "Se vuoi recuperare queste quote inserisci le tue Login e Password assegnate dal Bookmaker",
};
constexpr const char* kWarningLines[] = {
    "Login e password servono per accedere momentaneamente all'area delle quote e non sono salvate",
    "L'autore di Pronova non si assume alcuna responsabilità su possibili conseguenze",
    "che potrebbero derivare dall'invio via internet di Login e Password",
    "Se accetti queste condizioni, premi il tasto: 'Accetto', altrimenti: 'Non Accetto'",
    "Se non accetti, Pronova cercherà solo le quote eventualmente pubblicate ed accedibili",
};

QLabel* Centred(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

QFrame* Line(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Overwrites the text an edit holds before emptying it.
void Overwrite(QLineEdit* edit)
{
    edit->setText(QString(edit->text().size(), QChar(' ')));
    edit->clear();
}

}  // namespace

CDialogAccessoCondizionato::CDialogAccessoCondizionato(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDialogAccessoCondizionato"));
    setWindowTitle(QStringLiteral("Quotix 5 - Accesso condizionato"));
    CreateControls();
    LayOut();
    InitialState();
    Connect();
}

void CDialogAccessoCondizionato::CreateControls()
{
    login_ = new QLineEdit(this);
    login_->setObjectName(QStringLiteral("editLogin"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("editPassword"));
    password_->setEchoMode(QLineEdit::Password);
    refuse_ = new QPushButton(QStringLiteral("&Non accetto"), this);
    refuse_->setObjectName(QStringLiteral("buttonNonAccetto"));
    refuse_->setAutoDefault(false);
    accept_ = new QPushButton(QStringLiteral("&Accetto"), this);
    accept_->setObjectName(QStringLiteral("buttonAccetto"));
}

void CDialogAccessoCondizionato::LayOut()
{
    auto* all = new QVBoxLayout(this);
    for (const char* text : kIntroductionLines) all->addWidget(Centred(QString::fromUtf8(text), this));
    all->addWidget(Line(this));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Login:"), this), 0, 0);
    grid->addWidget(login_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), this), 0, 2);
    grid->addWidget(password_, 0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(12);
    all->addLayout(grid);
    all->addWidget(Line(this));

    auto* warning = Centred(QStringLiteral("AVVERTENZA"), this);
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);
    all->addWidget(warning);
    for (const char* text : kWarningLines) all->addWidget(Centred(QString::fromUtf8(text), this));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refuse_);
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    all->addSpacing(8);
    all->addLayout(buttons);
}

void CDialogAccessoCondizionato::InitialState() { accept_->setEnabled(false); }

void CDialogAccessoCondizionato::Connect()
{
    connect(login_, &QLineEdit::textChanged, this, &CDialogAccessoCondizionato::OnUpdateLoginPassword);
    connect(password_, &QLineEdit::textChanged, this, &CDialogAccessoCondizionato::OnUpdateLoginPassword);
    connect(accept_, &QPushButton::clicked, this, &CDialogAccessoCondizionato::OnOK);
    connect(refuse_, &QPushButton::clicked, this, &CDialogAccessoCondizionato::OnCancel);
    connect(this, &QDialog::rejected, this, &CDialogAccessoCondizionato::ClearEdits);
}

CDialogAccessoCondizionato::~CDialogAccessoCondizionato()
{
    ClearEdits();
    typed_.Wipe();
}

void CDialogAccessoCondizionato::OnUpdateLoginPassword()
{
    accept_->setEnabled(!login_->text().isEmpty() && !password_->text().isEmpty());
}

void CDialogAccessoCondizionato::OnOK()
{
    if (login_->text().isEmpty() || password_->text().isEmpty()) return;
    QByteArray login = login_->text().toUtf8();
    QByteArray password = password_->text().toUtf8();
    typed_.login.Assign(std::string_view(login.constData(), static_cast<std::size_t>(login.size())));
    typed_.password.Assign(std::string_view(password.constData(), static_cast<std::size_t>(password.size())));
    login.fill('\0');
    password.fill('\0');
    ClearEdits();
    accept();
}

void CDialogAccessoCondizionato::OnCancel()
{
    typed_.Wipe();
    ClearEdits();
    reject();
}

void CDialogAccessoCondizionato::ClearEdits()
{
    Overwrite(login_);
    Overwrite(password_);
}

void CDialogAccessoCondizionato::TakeCredentials(net::GlobetCredentials& credentials)
{
    credentials.login = std::move(typed_.login);
    credentials.password = std::move(typed_.password);
}

net::GlobetAccessPrompt GlobetAccessPromptFor(CWorker& worker)
{
    return [&worker](net::GlobetCredentials& credentials) {
        // The credentials come back by value: a window answered after a stop writes nowhere.
        const std::optional<std::shared_ptr<net::GlobetCredentials>> answer =
            worker.AskGui<std::shared_ptr<net::GlobetCredentials>>([] {
                CDialogAccessoCondizionato dialog;
                if (dialog.exec() != QDialog::Accepted) return std::shared_ptr<net::GlobetCredentials>();
                auto typed = std::make_shared<net::GlobetCredentials>();
                dialog.TakeCredentials(*typed);
                return typed;
            });
        if (!answer || !*answer) return false;
        credentials.login = std::move((*answer)->login);
        credentials.password = std::move((*answer)->password);
        return true;
    };
}
