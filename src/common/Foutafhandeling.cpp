/*
 * Turns a caught exception into a message text, and runs handlers so that an exception ends in
 * such a message. MetFoutafhandeling catches and hands the exception to a FoutMelder; the Meld
 * functions build those melders, and Handelaar ties one to a screen. Each text made from an
 * exception first asks OmstandigheidTekst, and only when that gives nothing uses what
 * OmschrijvingVan reads from the exception.
 */
#include "common/Foutafhandeling.h"

#include "common/SessieKern.h"
#include "common/Venster.h"
#include "platform/db/DbError.h"
#include "platform/files/Systeemfout.h"
#include "platform/ui/Ui.h"

namespace tv::common {

FoutOmschrijving OmschrijvingVan(const std::exception* fout)
{
    // The database error comes first because the general branch would report its code as 0. A null
    // `fout` fails both tests and falls through to the empty result.
    if (const auto* d = dynamic_cast<const db::DbError*>(fout))
        return {d->code(), d->message()};
    if (fout)
        return {0, QString::fromUtf8(fout->what())};
    return {};
}

bool IsOntbrekendVeld(const std::exception* fout)
{
    const auto* d = dynamic_cast<const db::DbError*>(fout);
    // A missing column shows up in two ways: as the kind NoSuchField, or as an SQLite error known
    // only by its text. Another SQLite error, such as "no such table", gives false.
    return d
           && (d->kind() == db::DbError::Kind::NoSuchField
               || (d->kind() == db::DbError::Kind::Sqlite
                   && d->message().contains(QStringLiteral("no such column"), Qt::CaseInsensitive)));
}

namespace {

QString VerzoekEnHerstart()
{
    // Ends with an empty line, so the line with the number and description that callers add stands
    // apart.
    return QStringLiteral("Mocht u deze fout kunnen reproduceren neem dan contact op met Kelvadorn BV.") + CrLf + CrLf
           + QStringLiteral("Sluit dit onderdeel af en herstart het weer.") + CrLf + CrLf;
}

} // namespace

QString OnbekendeFoutTekst(const FoutPlaats& plaats, const QString& gevolg, int nummer, const QString& omschrijving)
{
    // Both names go in with one call of arg, so a "%1" or "%2" inside a module name is not filled
    // in by the procedure.
    QString t = plaats.module.isEmpty()
                    ? QStringLiteral("Er is een onbekende fout opgetreden in de module '%1'").arg(plaats.procedure)
                    : QStringLiteral("Er is een onbekende fout opgetreden in de module %1: '%2'").arg(plaats.module,
                                                                                                   plaats.procedure);
    t += CrLf;
    if (!gevolg.isEmpty())
        t += gevolg + CrLf;
    // The number goes in first because it can hold no placeholder; the description goes in last
    // and is not searched again, so a "%1" in it stays as it is.
    t += VerzoekEnHerstart() + QStringLiteral("Foutmelding: %1 - %2").arg(nummer).arg(omschrijving);
    return t;
}

QString DubbelNummerTekst()
{
    // The number and description are fixed text, not read from an exception: the caller must
    // already know that a duplicate key was the cause.
    return QStringLiteral("Het door u gekozen nummer bestaat al.") + CrLf + QStringLiteral("Selecteer een ander nummer.")
           + CrLf + CrLf + QStringLiteral("Sluit dit onderdeel af en herstart het weer.") + CrLf + CrLf
           + QStringLiteral("Foutmelding: 3022 - De wijzigingen zijn niet opgeslagen, omdat ze een dubbele waarde "
                            "zouden geven in de index of de primaire sleutel.");
}

namespace {

// A message of a failure of where the books are, then what was not done (when given).
QString MetGevolg(QString t, const QString& gevolg)
{
    if (!gevolg.isEmpty())
        t += QStringLiteral("\n\n") + gevolg;
    return t;
}

} // namespace

QString BezetTekst(const QString& gevolg)
{
    return MetGevolg(QStringLiteral("De administratie wordt op dit moment op een andere computer bijgewerkt. Probeer "
                                    "het over enkele ogenblikken opnieuw."),
                     gevolg);
}

bool IsBezet(const std::exception* fout)
{
    const auto* d = dynamic_cast<const db::DbError*>(fout);
    // False for null and for an exception that is no database error, since the cast then gives
    // null.
    return d && d->isBusy();
}

QString SchijfVolTekst(const QString& gevolg)
{
    return MetGevolg(QStringLiteral("De schijf of netwerkmap is vol: er is niets opgeslagen. Maak ruimte vrij en "
                                    "probeer het daarna opnieuw."),
                     gevolg);
}

bool IsSchijfVol(const std::exception* fout)
{
    const auto* d = dynamic_cast<const db::DbError*>(fout);
    return d && d->isVol();
}

QString InOutFoutTekst(const QString& reden, const QString& gevolg)
{
    // The reason is filled in before `gevolg` is added, so a "%1" in `gevolg` is left alone.
    return MetGevolg(QStringLiteral("Het bestand van de administratie kon niet worden gelezen of geschreven (%1). Er "
                                    "is niets opgeslagen.")
                         .arg(reden),
                     gevolg);
}

std::optional<QString> OmstandigheidTekst(const std::exception* fout, const QString& gevolg)
{
    const auto* d = dynamic_cast<const db::DbError*>(fout);
    if (!d)
        return std::nullopt;
    // The first test that holds decides the text, so the order matters for an error that would
    // pass more than one.
    if (d->isBusy())
        return BezetTekst(gevolg);
    if (d->isVol())
        return SchijfVolTekst(gevolg);
    // With a system error code the reason comes from the system; without one the database's own
    // message stands in.
    if (d->isInOutFout())
        return InOutFoutTekst(d->systeemFout() ? files::SysteemReden(d->systeemFout()) : d->message(), gevolg);
    return std::nullopt;
}

QString OnbekendeFoutTekst(const FoutPlaats& plaats, const QString& gevolg, const std::exception* fout)
{
    // This text replaces the whole message, so `plaats` does not appear in it.
    if (const std::optional<QString> t = OmstandigheidTekst(fout, gevolg))
        return *t;
    const FoutOmschrijving o = OmschrijvingVan(fout);
    return OnbekendeFoutTekst(plaats, gevolg, o.nummer, o.omschrijving);
}

QString OnbekendeFoutZonderModuleTekst(const std::exception* fout)
{
    if (const std::optional<QString> t = OmstandigheidTekst(fout))
        return *t;
    const FoutOmschrijving o = OmschrijvingVan(fout);
    return QStringLiteral("Een onbekende fout is opgetreden !") + CrLf + VerzoekEnHerstart()
           + QStringLiteral("Error: %1 - %2").arg(o.nummer).arg(o.omschrijving);
}

QString OnverwachteRunFoutTekst(const std::exception* fout, const QString& gevolg)
{
    if (const std::optional<QString> t = OmstandigheidTekst(fout, gevolg))
        return *t;
    const FoutOmschrijving o = OmschrijvingVan(fout);
    QString t = QStringLiteral("Een onverwachte fout is opgetreden !") + CrLf;
    if (!gevolg.isEmpty())
        t += gevolg + CrLf;
    return t + VerzoekEnHerstart() + QStringLiteral("Error: %1 - %2").arg(o.nummer).arg(o.omschrijving);
}

QString OnverwachteFoutTekst(const std::exception* fout)
{
    if (const std::optional<QString> t = OmstandigheidTekst(fout))
        return *t;
    // Only the description is passed on; the number is dropped. For a null `fout` the text ends
    // after its first line.
    return OnverwachteFoutTekst(OmschrijvingVan(fout).omschrijving);
}

QString OnverwachteFoutTekst(const QString& omschrijving)
{
    return QStringLiteral("Er is een onverwachte fout opgetreden: ") + CrLf + omschrijving;
}

QString OntbrekendVeldTekst()
{
    return QStringLiteral("Een onderdeel van de datagegevens kon niet gevonden worden.") + CrLf
           + QStringLiteral("Waarschijnlijk heeft u een oude backup teruggeplaatst.") + CrLf + CrLf
           + QStringLiteral("Installeer de laatste update zodat deze bestandsgegevens de juiste indeling krijgen.");
}

bool MetFoutafhandeling(const std::function<void()>& handler, const FoutMelder& melden)
{
    // `melden` runs inside the catch block, which keeps the exception alive during the call.
    // Whatever `melden` itself throws is not caught here and reaches the caller.
    try {
        handler();
        return true;
    } catch (const std::exception& fout) {
        melden(&fout);
    } catch (...) {
        melden(nullptr);
    }
    return false;
}

FoutMelder MeldOnbekendeFout(Session& s, QWidget* ouder, FoutPlaats plaats, QString gevolg)
{
    // The melder owns `plaats` and `gevolg` but only refers to the session and `ouder`, so both
    // must outlive it. The same goes for the melders below.
    return [&s, ouder, plaats = std::move(plaats), gevolg = std::move(gevolg)](const std::exception* fout) {
        SetDefaultPointer();
        s.MsgBox(OnbekendeFoutTekst(plaats, gevolg, fout), ui::vbCritical, {}, ouder);
    };
}

FoutMelder MeldOnbekendeFoutZonderModule(Session& s, QWidget* ouder)
{
    return [&s, ouder](const std::exception* fout) {
        SetDefaultPointer();
        s.MsgBox(OnbekendeFoutZonderModuleTekst(fout), ui::vbCritical, {}, ouder);
    };
}

FoutMelder MeldOnverwachteFout(Session& s, QWidget* ouder)
{
    return [&s, ouder](const std::exception* fout) {
        SetDefaultPointer();
        s.MsgBox(OnverwachteFoutTekst(fout), ui::vbCritical, QStringLiteral("Foutmelding"), ouder);
    };
}

FoutMelder MeldOnverwachteRunFout(Session& s, QWidget* ouder, QString gevolg)
{
    return [&s, ouder, gevolg = std::move(gevolg)](const std::exception* fout) {
        SetDefaultPointer();
        s.MsgBox(OnverwachteRunFoutTekst(fout, gevolg), ui::vbCritical, {}, ouder);
    };
}

FoutMelder MeldMislukt(Session& s, QWidget* ouder, QString wat)
{
    return [&s, ouder, wat = std::move(wat)](const std::exception* fout) {
        SetDefaultPointer();
        const std::optional<QString> t = OmstandigheidTekst(fout);
        // `wat` stays the first line in both cases; only what follows it changes, and no number is
        // shown.
        s.MsgBox(wat + CrLf + (t ? *t : OmschrijvingVan(fout).omschrijving), ui::vbCritical, {}, ouder);
    };
}

Handelaar::Handelaar(Session& s, QWidget* ouder, QString module, QString gevolg)
    : s_(&s), ouder_(ouder), module_(std::move(module)), gevolg_(std::move(gevolg))
{
}

// `s_` stays null here, so `melder` must hold a function: operator() turns to `s_` when it is
// empty.
Handelaar::Handelaar(FoutMelder melder) : melder_(std::move(melder)) {}

bool Handelaar::operator()(const QString& procedure, const std::function<void()>& f) const
{
    // `opruimen_` runs first, still within the catch block, so it must not throw: the message
    // would then not be shown.
    return MetFoutafhandeling(f, [&](const std::exception* fout) {
        if (opruimen_)
            opruimen_();
        // The default melder is built per failure because the procedure is known only here; a
        // melder given by the screen does not receive the procedure.
        if (melder_)
            melder_(fout);
        else
            MeldOnbekendeFout(*s_, ouder_, {module_, procedure}, gevolg_)(fout);
    });
}

bool Handelaar::check(const char* procedure, const std::function<bool()>& f) const
{
    // When `f` throws, the assignment never happens and `ok` keeps its false.
    bool ok = false;
    (*this)(procedure, [&] { ok = f(); });
    return ok;
}

std::optional<Weigering> Handelaar::check(const char* procedure, const std::function<std::optional<Weigering>()>& f) const
{
    std::optional<Weigering> w;
    // An empty optional would mean that the field may be left, so a failed check returns an empty
    // Weigering instead.
    if (!(*this)(procedure, [&] { w = f(); }))
        return Weigering{};
    return w;
}

std::function<void()> Handelaar::wikkel(const char* procedure, std::function<void()> f) const
{
    // The result keeps `this` and the bare `procedure` pointer, so the Handelaar must stay alive
    // at the same address and the name must last as long, as a string literal does. A cleanup set
    // later through bijFout still counts, since it is read at the time of the failure.
    return [this, procedure, f = std::move(f)] { (*this)(procedure, f); };
}

} // namespace tv::common
