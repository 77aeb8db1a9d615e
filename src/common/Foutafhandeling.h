// What the program does with a failure nobody expected: the message texts, and the one
// wrapper that runs a screen's handler so that such a failure ends the handler with a message
// instead of ending the program.
#pragma once

#include "common/Weigering.h"

#include <QtCore/QString>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace tv::common {

class Session;

// Where an unexpected failure happened: the module the user knows ("Journalisering") and
// the procedure. Without a module the message names only the procedure.
struct FoutPlaats {
    QString module;
    QString procedure;
};

// The number and description of a caught failure: a database error gives its code and
// reason, any other failure its text; an unknown one (nullptr) 0 and nothing.
struct FoutOmschrijving {
    int nummer = 0;
    QString omschrijving;
};
FoutOmschrijving OmschrijvingVan(const std::exception* fout);

// Whether the failure is a field (or column) the database lacks: an older backup put back.
bool IsOntbrekendVeld(const std::exception* fout);

// The unexpected-failure message (the busy message for a busy database): "Er is een onbekende fout opgetreden in de module
// Journalisering: 'SaveJournaalpostRegel'", a line saying what was not done (when given),
// the request to report it, "Sluit dit onderdeel af en herstart het weer." and
// "Foutmelding: " with the number and description; lines end in CR LF.
QString OnbekendeFoutTekst(const FoutPlaats& plaats, const QString& gevolg, int nummer, const QString& omschrijving);
QString OnbekendeFoutTekst(const FoutPlaats& plaats, const QString& gevolg, const std::exception* fout);
// A failure because another program holds the database (past the busy timeout) is no fault:
// every write of the program reports it with this one message, then what was not done
// (when given), instead of the unexpected-failure text.
QString BezetTekst(const QString& gevolg = {});
bool IsBezet(const std::exception* fout);
// Neither is a full disk or share: "De schijf of netwerkmap is vol: er is niets opgeslagen.", how
// to go on, then what was not done (when given).
QString SchijfVolTekst(const QString& gevolg = {});
bool IsSchijfVol(const std::exception* fout);
// Nor a read or write of the administration's file that the system refused (a disk that fails,
// a share that went away), with the system's reason.
QString InOutFoutTekst(const QString& reden, const QString& gevolg = {});
// The message of a failure of where the books are rather than of the program (busy, a full disk,
// the system's refusal to read or write), with what was not done; nothing for any other failure.
// Every message of a failure below asks this first.
std::optional<QString> OmstandigheidTekst(const std::exception* fout, const QString& gevolg = {});

// A number the person chose that another row already has (a unique key refused it): "Het door
// u gekozen nummer bestaat al.", "Selecteer een ander nummer.", the restart line and
// "Foutmelding: 3022 - " with the description of a duplicate key; lines end in CR LF. It names
// no value of the row.
QString DubbelNummerTekst();

// The same message of the dialogs that name no module (the print dialog): "Een onbekende fout
// is opgetreden !" first and "Error: " before the number and description.
QString OnbekendeFoutZonderModuleTekst(const std::exception* fout);

// The message of a failed run of a screen that names no module (the chart import): "Een
// onverwachte fout is opgetreden !", what was not done (when given), the request to report it
// and "Error: " before the number and description.
QString OnverwachteRunFoutTekst(const std::exception* fout, const QString& gevolg = {});
// The short message of a failed check or dialog step (titled "Foutmelding"):
// "Er is een onverwachte fout opgetreden: ", CR LF and the description.
QString OnverwachteFoutTekst(const std::exception* fout);
// The same with the description of a failure that is no exception (a file the system would
// not open, with its reason).
QString OnverwachteFoutTekst(const QString& omschrijving);
// The message for a database of an older layout that lacks a field.
QString OntbrekendVeldTekst();

// Told of a failure that ended a handler; called while the failure is being handled, so
// `fout` (nullptr for a failure that is no std::exception) is valid only during the call.
using FoutMelder = std::function<void(const std::exception* fout)>;

// Runs `handler` under the failure handling: any failure it throws ends it and goes to
// `melden`. Returns whether the handler ran to its end. Every screen runs its handlers
// through this (directly or through a melder of its own).
bool MetFoutafhandeling(const std::function<void()>& handler, const FoutMelder& melden);

// The usual melder: the default pointer, then the unexpected-failure message of `plaats`
// with the critical icon, titled `MeldingTitel`, over `ouder`.
FoutMelder MeldOnbekendeFout(Session& s, QWidget* ouder, FoutPlaats plaats, QString gevolg = {});
// The melder of such a run: the default pointer, then that message (or the busy message with
// what was not done) with the critical icon, titled `MeldingTitel`.
FoutMelder MeldOnverwachteRunFout(Session& s, QWidget* ouder, QString gevolg);
// The melder of the dialogs that name no module: the default pointer, then the message of
// OnbekendeFoutZonderModuleTekst with the critical icon over `ouder`.
FoutMelder MeldOnbekendeFoutZonderModule(Session& s, QWidget* ouder);
// The melder of a failed check or dialog step: the default pointer, then the short message
// with the critical icon, titled "Foutmelding".
FoutMelder MeldOnverwachteFout(Session& s, QWidget* ouder);
// The melder of a step whose failure the screen names itself: the default pointer, then `wat`
// ("De BTW aangifte kon niet worden berekend."), CR LF and the description, with the critical
// icon, titled `MeldingTitel`.
FoutMelder MeldMislukt(Session& s, QWidget* ouder, QString wat);

// The failure wrapper of a screen: each handler runs under MetFoutafhandeling and a failure
// ends it with the screen's message. A screen keeps one, named `handel`:
//
//     common::Handelaar handel{s_, this, QStringLiteral("Herinneringen")};
//     ...
//     handel("cmdPrinten_Click", [this] { cmdPrinten_Click(); });
class Handelaar {
public:
    // The unexpected-failure message of `module` (may be empty) and the handler's procedure,
    // with what was not done (when given).
    Handelaar(Session& s, QWidget* ouder, QString module, QString gevolg = {});
    // Every failure goes to `melder`, whatever the procedure.
    explicit Handelaar(FoutMelder melder);

    // Runs before the message: the screen puts aside what it had half done (its busy flags).
    void bijFout(std::function<void()> opruimen) { opruimen_ = std::move(opruimen); }

    // Runs `f`; false when a failure ended it.
    bool operator()(const QString& procedure, const std::function<void()>& f) const;
    bool operator()(const char* procedure, const std::function<void()>& f) const
    {
        return (*this)(QString::fromUtf8(procedure), f);
    }
    // A check under the wrapper: its answer, or false when a failure ended it.
    bool check(const char* procedure, const std::function<bool()>& f) const;
    // A leave check under the wrapper: its answer, or when a failure ended it (and its message
    // is shown) a refusal without a message of its own, so the field keeps the focus.
    std::optional<Weigering> check(const char* procedure, const std::function<std::optional<Weigering>()>& f) const;
    // `f` as a handler to connect.
    std::function<void()> wikkel(const char* procedure, std::function<void()> f) const;

private:
    Session* s_ = nullptr;
    QWidget* ouder_ = nullptr;
    QString module_;
    QString gevolg_;
    FoutMelder melder_;
    std::function<void()> opruimen_;
};

} // namespace tv::common
