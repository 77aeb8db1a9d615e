/*
 * Lets the user create an administration or fiscal year, or edit the name and address of an
 * existing one. The constructor picks the mode from DialoogVelden, so the caller fills that before
 * constructing the dialog. Key rules shape the text during typing, leave checks complete or refuse
 * a field when the focus moves on, and Opslaan() tests everything once more before it writes. The
 * result goes back through the session: the current number and year are set on success, and
 * FormOpdracht is empty after saving or "cancel" after cancelling.
 */
#include "shell/frmUserDetail.h"

#include "common/Ansi.h"
#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/Schermregels.h"

#include "common/Bestand.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "shell/InitUserGegevens.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QFocusEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::shell {

using namespace tv::common;

namespace {

// Index into userText_, and also the order of the captions in Opslaan(). Entries 1 to 5 match the
// same entries of DialoogVelden, so renumbering here would put the address parts in the wrong
// boxes.
enum Veld { Nummer = 0, Naam = 1, Adres = 2, Huisnummer = 3, Postcode = 4, Woonplaats = 5, Jaar = 6 };

int AantalCijfers(const QString& t)
{
    int n = 0;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            ++n;
    return n;
}

bool IsVierCijfers(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re.match(t).hasMatch();
}

} // namespace

frmUserDetail::frmUserDetail(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmUserDetail"));
    setWindowTitle(ProductNaam);
    setModal(true);
    // Starts empty, so that a "cancel" found afterwards comes from reject() and not from an
    // earlier dialog.
    s_.overdracht.FormOpdracht.clear();
    // The widths limit typing and pasting; a text shown (a longer one stored by the settings
    // screen) is never cut, so it is stored again as it stands. The postcode takes 6 only
    // while it has the focus.
    const int lengtes[7] = {2, 30, 30, 6, 8, 30, 4};
    for (int i = 0; i < 7; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        installKeyFilter(s_, e, i == Nummer || i == Jaar ? QStringLiteral("numeriek") : QString(), lengtes[i]);
        e->installEventFilter(this);
        userText_[size_t(i)] = e;
    }
    installHoofdletterRegel(userText_[Huisnummer]);
    installHoofdletterRegel(userText_[Woonplaats]);
    // The postcode: four digits, then letters, in capitals; a whole text selected is typed over.
    setKeyFilterRegel(userText_[Postcode], [e = userText_[Postcode]](const QLineEdit&, int k) {
        // With "1234AB" fully selected the cursor may stand at 6, where only letters pass.
        // Clearing first puts it at 0, so the first digit of a new postcode is accepted.
        if (e->hasSelectedText() && e->selectedText() == e->text())
            e->clear();
        const int groot = HoofdletterToets(k);
        // Codes up to 255 are characters of the ANSI code page and need translating; higher ones
        // are taken as UTF-16 units.
        const QChar c = groot <= 255 ? AnsiTeken(static_cast<unsigned char>(groot)) : QChar(char16_t(groot));
        // The cursor position decides what fits: in "1234AB" positions 0 to 3 are for the digits
        // and those from 4 on for letters. The answer 0 refuses the key.
        if (e->cursorPosition() >= 4)
            return c.isLetter() ? groot : 0;
        // Counts the digits in the whole text, not just those before the cursor, so a fifth digit
        // cannot be inserted among four existing ones.
        if (AantalCijfers(e->text()) < 4)
            return c.isDigit() ? groot : 0;
        return c == u'.' ? groot : 0;
    });
    // The two boxes without a caption of their own say what they hold.
    userText_[Huisnummer]->setToolTip(QStringLiteral("Huisnummer"));
    userText_[Woonplaats]->setToolTip(QStringLiteral("Woonplaats"));
    // Pasted text passes the same rules as typed keys.
    userText_[Nummer]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this));
    // The pattern also matches an empty or half-typed year, as a validator must while typing goes
    // on; Opslaan() demands the full four digits.
    userText_[Jaar]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), this));
    for (int i : {Naam, Adres})
        HoudHuisstijlBijTypen(userText_[size_t(i)], [](const QString& t) { return FormatHoofdletters(t); });

    auto* kop1 = new QLabel(QStringLiteral("Aanmaken nieuwe administratie"), this);
    auto* kop2 = new QLabel(QStringLiteral("Administratiegegevens"), this);
    QFont f = kop1->font();
    f.setBold(true);
    kop1->setFont(f);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Administratienummer:"), this), 0, 0);
    g->addWidget(userText_[Nummer], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Boekjaar:"), this), 1, 0);
    g->addWidget(userText_[Jaar], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Naam relatie:"), this), 2, 0);
    g->addWidget(userText_[Naam], 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Adres:"), this), 3, 0);
    g->addWidget(userText_[Adres], 3, 1);
    g->addWidget(userText_[Huisnummer], 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Woonplaats:"), this), 4, 0);
    g->addWidget(userText_[Postcode], 4, 1);
    g->addWidget(userText_[Woonplaats], 4, 2);
    cmdOpslaan_ = new QPushButton(QStringLiteral("&Opslaan"), this);
    cmdOpslaan_->setObjectName(QStringLiteral("cmdOpslaan"));
    cmdCancel_ = new QPushButton(QStringLiteral("&Annuleren"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter in a text field would press one of the buttons, since QDialog makes its
    // push buttons auto-default.
    cmdOpslaan_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(cmdOpslaan_);
    knoppen->addWidget(cmdCancel_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(kop1);
    l->addWidget(kop2);
    l->addLayout(g);
    l->addLayout(knoppen);

    // The year is visited second, although its index is the last, because it stands second on the
    // screen.
    setTabOrder(userText_[Nummer], userText_[Jaar]);
    setTabOrder(userText_[Jaar], userText_[Naam]);
    setTabOrder(userText_[Naam], userText_[Adres]);
    setTabOrder(userText_[Adres], userText_[Huisnummer]);
    setTabOrder(userText_[Huisnummer], userText_[Postcode]);
    setTabOrder(userText_[Postcode], userText_[Woonplaats]);
    setTabOrder(userText_[Woonplaats], cmdOpslaan_);
    setTabOrder(cmdOpslaan_, cmdCancel_);

    // Text that is not a number converts to 0 and so means creating: "12" gives change mode, an
    // empty entry does not.
    if (s_.overdracht.DialoogVelden[0].trimmed().toInt() != 0) {
        // Number and year come from the chosen year folder; only name and address change.
        userText_[Nummer]->setText(s_.HuidigAdminNr);
        userText_[Jaar]->setText(s_.HuidigBoekjaar);
        for (int i = 1; i <= 5; ++i)
            userText_[size_t(i)]->setText(s_.overdracht.DialoogVelden[size_t(i)]);
        for (int i : {Nummer, Jaar}) {
            QLineEdit* e = userText_[size_t(i)];
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Button));
            e->setPalette(p);
        }
        // Must be set before the leave checks are registered below, because the one for the number
        // depends on it.
        wijzigModus_ = true;
        userText_[Naam]->setFocus();
    } else {
        userText_[Nummer]->setFocus();
    }
    // The leave checks; Opslaan after them, Annuleren without them.
    auto* regels = new Veldregels(s_, this, cmdCancel_, [this] { return bezig_; });
    // In change mode this check would replace the name and address handed over by the caller with
    // those read from the administration.
    if (!wijzigModus_)
        regels->bijVerlaten(userText_[Nummer], [this] { return verlaatNummer(); });
    regels->bijVerlaten(userText_[Postcode], [this] { return verlaatPostcode(); });
    for (int i : {Naam, Adres}) {
        QLineEdit* e = userText_[size_t(i)];
        // Tidies the text but refuses nothing: std::nullopt lets the focus go. An empty field is
        // left for Opslaan() to report.
        regels->bijVerlaten(e, [e]() -> std::optional<Weigering> {
            const QString t = FormatHoofdletters(e->text()).trimmed();
            if (!t.isEmpty())
                e->setText(t);
            return std::nullopt;
        });
    }
    regels->knop(cmdOpslaan_, [this] { Opslaan(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &frmUserDetail::reject);
}

bool frmUserDetail::eventFilter(QObject* o, QEvent* e)
{
    auto* veld = qobject_cast<QLineEdit*>(o);
    const auto it = std::find(userText_.begin(), userText_.end(), veld);
    // The test on veld is needed beside the search: while the constructor is still filling
    // userText_, a null pointer would match an entry that is not yet set.
    if (!veld || it == userText_.end())
        return QDialog::eventFilter(o, e);
    const int i = int(it - userText_.begin());
    switch (e->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (i == Postcode) {
            QString t = veld->text();
            // A postcode shown as "1234 AB" becomes "1234AB" for editing, which is the
            // six-character form that the key rule and verlaatPostcode() work with.
            t.remove(u' ');
            setKeyFilterMaxLengte(veld, 6);
            veld->setText(t);
        }
        SelecteerBijBinnenkomst(veld, reason, eersteFocus_);
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

std::optional<Weigering> frmUserDetail::verlaatNummer()
{
    QLineEdit* e = userText_[Nummer];
    // Pads to two digits: "7" becomes "007" and then "07", while "12" stays "12". An empty field
    // becomes "00", which the range test below refuses.
    const QString t = (QStringLiteral("00") + e->text().trimmed()).right(2);
    e->setText(t);
    const int n = t.toInt();
    if (n < 1 || n > 99)
        return Weigering{.melding = QStringLiteral("Het administratienummer dient tussen nummer 1 en 99 te zijn! Opnieuw s.v.p."),
                         .icoon = ui::vbCritical,
                         .titel = QStringLiteral("Foutboodschap"),
                         .legen = {-1}};
    AdresVelden v;
    // The fields below are overwritten with what v holds after this call, also when gevonden is
    // false.
    const bool gevonden = LeesAdministratieAdres(s_, t, v);
    s_.CloseAdministratieDatabase();
    userText_[Naam]->setText(v.Naam);
    userText_[Adres]->setText(v.Adres);
    userText_[Huisnummer]->setText(v.Huisnummer);
    // The limit of 6 serves only editing; it goes back to 8 before a stored postcode, which may
    // contain a space, is shown.
    setKeyFilterMaxLengte(userText_[Postcode], 8);
    userText_[Postcode]->setText(v.Postkode);
    userText_[Woonplaats]->setText(v.Woonplaats);
    if (gevonden)
        e->setText(t);
    return std::nullopt;
}

std::optional<Weigering> frmUserDetail::verlaatPostcode()
{
    QLineEdit* e = userText_[Postcode];
    const QString t = e->text().trimmed();
    // The space was removed when the field got the focus, so a full postcode counts exactly six
    // here: "1234AB" passes, "1234A" and an empty field do not.
    if (t.size() != 6)
        return Weigering{.melding = PostcodeFormaatTekst, .icoon = ui::vbInformation, .titel = PostcodeFormaatTitel, .legen = {-1}};
    setKeyFilterMaxLengte(e, 8);
    e->setText(PostcodeTekst(t));
    return std::nullopt;
}

// Tests first and writes afterwards: each refusal shows a message, leaves the dialog open and
// returns before anything is stored.
void frmUserDetail::Opslaan()
{
    // The captions of the fields, the two boxes beside "Adres:" and "Woonplaats:" too.
    static const char* const namen[7] = {"Administratienummer", "Naam relatie", "Adres", "Huisnummer",
                                         "Postcode", "Woonplaats", "Boekjaar"};
    for (int i = 0; i < 7; ++i) {
        if (userText_[size_t(i)]->text().trimmed().isEmpty()) {
            s_.MsgBox(QStringLiteral("U heeft nog niet alle invoervelden correct ingevuld! Het veld \"%1\" is nog leeg"
                                     " - eerst corrigeren s.v.p.")
                          .arg(QLatin1String(namen[i])),
                      ui::vbExclamation, {}, this);
            userText_[size_t(i)]->setFocus();
            return;
        }
    }
    QString nr = (QStringLiteral("00") + userText_[Nummer]->text().trimmed()).right(2);
    QString jaar = userText_[Jaar]->text().trimmed();
    // The session's own values name the existing year, so the number and year tests below apply
    // only to a new one.
    if (wijzigModus_) {
        nr = s_.HuidigAdminNr;
        jaar = s_.HuidigBoekjaar;
    } else {
        if (nr.toInt() < 1 || nr.toInt() > 99) {
            s_.MsgBox(QStringLiteral("Het administratienummer dient tussen nummer 1 en 99 te zijn! Opnieuw s.v.p."),
                      ui::vbCritical, QStringLiteral("Foutboodschap"), this);
            userText_[Nummer]->clear();
            userText_[Nummer]->setFocus();
            return;
        }
        if (!IsVierCijfers(jaar)) {
            s_.MsgBox(QStringLiteral("Het boekjaar dient uit vier cijfers te bestaan, bijvoorbeeld 2012. Opnieuw s.v.p."),
                      ui::vbExclamation, {}, this);
            userText_[Jaar]->setFocus();
            return;
        }
        // Number and year together form the folder name: "07" and "2012" give "072012" below
        // RootPad.
        const QString folder = MetSlash(s_.RootPad) + nr + jaar + u'/';
        // A year counts as existing only when its database is there without the deletion marker,
        // so a year marked as deleted can be created again.
        if (FileExistsNoCase(folder, QStringLiteral("tresvanadb.mdb")) && !FileExistsNoCase(folder, VerwijderdMarker)) {
            s_.MsgBox(QStringLiteral("Deze administratie met dit boekjaar bestaat al.") + CrLf + CrLf
                          + QStringLiteral("Kies een ander boekjaar."),
                      ui::vbInformation, {}, this);
            userText_[Jaar]->setFocus();
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AdresVelden adres{userText_[Naam]->text().trimmed(), userText_[Adres]->text().trimmed(),
                      userText_[Huisnummer]->text().trimmed(), userText_[Postcode]->text().trimmed(),
                      userText_[Woonplaats]->text().trimmed()};
    if (!wijzigModus_) {
        NieuweAdministratieVelden v{adres, jaar};
        QString fout;
        // On failure the session still holds the previous number and year, because they are
        // assigned only after this block. The wait cursor is restored before the message appears.
        if (!MaakBoekjaar(s_, nr, jaar, v, fout)) {
            QApplication::restoreOverrideCursor();
            s_.MsgBox(fout, ui::vbCritical, {}, this);
            return;
        }
    }
    s_.HuidigAdminNr = nr;
    s_.HuidigBoekjaar = jaar;
    // Runs after creating too, so the other years of the same number get the address entered here.
    // Folders that fail are reported below, but the dialog still closes as accepted.
    const QStringList mislukt = WijzigAdresAlleJaren(s_, nr, adres);
    s_.CloseAdministratieDatabase();
    QApplication::restoreOverrideCursor();
    if (!mislukt.isEmpty())
        s_.MsgBox(QStringLiteral("Naam en adres konden niet worden gewijzigd in de folder(s): ") + mislukt.join(QStringLiteral(", "))
                      + u'.',
                  ui::vbExclamation, {}, this);
    // Stores the choice only now that the year is known to exist.
    SetLastChoice(s_, nr, jaar);
    s_.overdracht.FormOpdracht.clear();
    done(QDialog::Accepted);
}

void frmUserDetail::reject()
{
    // Set before QDialog::reject(), which hides the dialog and so moves the focus; the leave
    // checks can then see that the user is cancelling.
    bezig_ = true;
    s_.overdracht.FormOpdracht = QStringLiteral("cancel");
    QDialog::reject();
}

} // namespace tv::shell
