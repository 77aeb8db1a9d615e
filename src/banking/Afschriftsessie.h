// The statement session of the statement window, without its widgets: the lines of the
// statement read, the balances the file states, the lines left out as already posted, and the
// steps that act on them: reading a file for the chosen journal's account, matching the lines,
// removing one, putting them in the order the list shows, and posting them. The window gathers
// its fields' values, asks the session and shows the answer; every rule lives here.
#pragma once

#include "banking/Afschriftregel.h"
#include "banking/Bankkenmerken.h"
#include "banking/Telebankbestand.h"
#include "banking/Telebankboeking.h"
#include "banking/Telebankkoppeling.h"
#include "common/Weigering.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::banking {

// What a read asks for: the file, the configured format, the journal's bank account as the
// journal stores it, and the Rabobank date range.
struct Leesopdracht {
    QString pad;
    BankFormaat formaat = BankFormaat::Geen;
    QString eigenRekening;
    std::optional<Datumfilter> filter;
    // The journal's balance when it keeps balance control: the statement's opening balance
    // must follow on it.
    std::optional<Currency> dagboeksaldo;
};

// How a read ended, and what the window tells about it, in order.
struct Leesuitkomst {
    enum class Status {
        Gelezen,  // the lines are in the session (perhaps none)
        Geweigerd, // the file was refused (too large, no regular file): nothing read
        Mislukt,  // the file could not be read, or a line of it is wrong: nothing read
        Rekening, // no statement of the file is of the journal's account: nothing read
    };
    Status status = Status::Gelezen;
    // Geweigerd, Mislukt: what is wrong; Rekening: the accounts the file holds.
    QString reden;
    bool bestaatNiet = false;
    // Gelezen: the messages to show after the list is filled (lines left out, the accounts and
    // currencies left out, the balances that do not fit, no lines).
    std::vector<common::Weigering> meldingen;
    // Rabobank: the first booking date and the latest date taken ("yyyymmdd"; "" when not set).
    QString begindatum, einddatum;
    // "Volgens het afschrift: beginsaldo …, eindsaldo …" when the file states balances.
    QString afschriftsaldo;
};

class Afschriftsessie {
public:
    explicit Afschriftsessie(common::Session& s) : s_(s) {}

    // The file read into the session: its lines of the journal's account, without those a
    // posting holds already and without a second reading of a line in two statements of the
    // file. The lines of an earlier read go first, whatever the outcome.
    Leesuitkomst lees(const Leesopdracht& opdracht, const Leesvoortgang& voortgang = {});

    // Every line matched to a relation, an open invoice or the suspense account (the run's
    // look-ups in one read transaction, which `pomp` interrupts: it is called with the
    // progress, 0 to 100 of 200, and may let the window's events run after ending the read).
    using Pomp = std::function<void(int waarde, const std::function<void()>& eindLezen)>;
    Koppeluitkomst koppel(const KoppelRekeningen& rekeningen, bool skg, const Pomp& pomp = {});

    // The lines posted as one document of the journal; the lines that found no open invoice are
    // then marked. The booking fields are checked first.
    // `gewijzigdBevestigd`: the treasurer agreed to post the lines the bank reissued with another
    // amount than the one posted (gewijzigdeRegels).
    Telebankboeking boek(const QString& periode, const QString& datum, const QString& boekstukNr, int dagboekKode,
                         bool gewijzigdBevestigd = false);
    // The lines the bank reissued with another amount than the line posted, in list order.
    std::vector<GewijzigdeRegelNaam> gewijzigdeRegels() const;

    // ---- the lines
    const std::vector<Afschriftregel>& regels() const { return regels_; }
    int aantal() const { return int(regels_.size()); }
    // The line with that id; null when there is none. A look-up by the ids' own index, so
    // that a window showing every line anew finds each at once.
    Afschriftregel* regel(std::int64_t id);
    // The line taken out.
    void verwijder(std::int64_t id);
    // The lines in the order of these ids (the order the list shows them in); lines not named
    // keep their order after them.
    void zetVolgorde(const std::vector<std::int64_t>& ids);
    // Everything discarded (another journal, a declined matching).
    void wis();
    // Lines made elsewhere (a test, another reader) in place of a read; `gekoppeld` when they
    // come matched.
    void zetRegels(std::vector<Afschriftregel> regels, bool gekoppeld);

    Afschrifttotalen totalen() const { return TelAfschrift(regels_); }

    // ---- the stage
    bool gelezen() const { return !regels_.empty(); }
    bool gekoppeld() const { return gekoppeld_; }
    bool geboekt() const { return geboekt_; }
    // Lines read and matched but not posted: closing the window loses them.
    bool onafgemaakt() const { return gekoppeld_ && !geboekt_ && !regels_.empty(); }

    // The balances the file stated, and the lines left out as posted.
    std::optional<Currency> beginsaldo() const { return beginsaldo_; }
    std::optional<Currency> eindsaldo() const { return eindsaldo_; }
    int overgeslagen() const { return overgeslagen_; }

private:
    // The index of the ids, each line's place: made again at the first look-up after the
    // lines changed.
    const std::unordered_map<std::int64_t, std::size_t>& plek();
    void lijnenGewijzigd() { plekGeldig_ = false; }

    common::Session& s_;
    std::vector<Afschriftregel> regels_;
    std::unordered_map<std::int64_t, std::size_t> plek_;
    bool plekGeldig_ = false;
    std::int64_t volgendId_ = 1;
    bool gekoppeld_ = false;
    bool geboekt_ = false;
    std::optional<Currency> beginsaldo_, eindsaldo_;
    int overgeslagen_ = 0;
};

// Each line that books one of the program's own SEPA batches as one amount (its /PREF/ or
// PmtInfId names the batch, and side and amount agree with it) read as the batch's
// transactions, each with its end-to-end id, amount, account, name and text, and the entry's
// reference and amount. The lines stay in their order.
void LeesEigenBatches(db::Database& d, std::vector<Afschriftregel>& regels);

// The document that holds posted lines, as a message names it: "boekstuk 000042 van dagboek Bank".
QString DocumentNaam(common::Session& s, const Geboektdocument& d);
// The lines left to post whose booking date lies outside the open year: they are posted in it
// under the document's date unless taken out ("1 regel van dit afschrift heeft een boekdatum
// buiten het boekjaar 2027 (29 dec 2026); …").
QString BuitenBoekjaarMelding(int aantal, const QString& boekjaar, const QString& eerste, const QString& laatste);
// The years beside the open one whose database could not be read to leave out what they booked.
QString OnleesbaarBuurjaarMelding(const QStringList& jaren);
// The accounts and currencies a read left out: "Dit bestand bevat ook afschriften van rekening
// …; die zijn niet ingelezen." and "Afschrift … staat in USD en is niet ingelezen: …".
QString AndereRekeningenMelding(const QStringList& rekeningen);
QString AndereValutaMelding(const QStringList& afschriften);
// The file's account for the journal is no real account.
QString OngeldigeRekeningMelding(const QString& rekening);
// No statement of the file is of the journal's account.
QString GeenEigenAfschriftMelding(const QStringList& rekeningen);

} // namespace tv::banking
