// The CAMT.053 reader: the statements of one XML document, read with libxml2's SAX parser (no
// DTD, so no entity of the file's own, and nothing fetched from elsewhere), every booked entry of
// the journal's account as one line with the entry's amount, or one line per transaction of a
// batch entry whose transactions add up to it.
#include "banking/Leesregels.h"
#include "banking/Telebankbestand.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"

#include <QtCore/QLocale>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tv::banking {

using namespace tv::common;

namespace {

// The deepest nesting read and the longest text of one element: a statement needs far less.
constexpr int MaxDiepte = 32;
constexpr int MaxTekst = 4096;

const QString CamtNaamruimte = QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.");

// An element name or path as the file gives it, its length known when compiled.
template <std::size_t N>
constexpr QByteArrayView P(const char (&t)[N])
{
    return QByteArrayView(t, qsizetype(N - 1));
}

QString Boeking(int nr, const QString& wat) { return QStringLiteral("boeking %1: %2").arg(nr).arg(wat); }

// One transaction of an entry as the file gives it.
struct Transactie {
    QString bedrag, valuta, dc;
    QString eindeTotEinde, kenmerk, txId;
    QString debiteur, debiteurIban, crediteur, crediteurIban;
    QString omschrijving, referentie, extra;
    // A collection's mandate, and the creditor's id of the scheme "SEPA" (the creditor
    // identifier) with the scheme its id is of.
    QString machtiging, incassant, incassantSchema;
    bool terug = false; // return information: the money of an earlier transaction sent back
};

// One entry with its transactions.
struct Post {
    QString ref, kenmerk;
    QString bedrag, valuta, dc, status;
    QString boekdatum, valutadatum;
    QString extra;
    QString batch;      // the payment information id of a batch
    bool terug = false; // the reversal indicator: the entry undoes an earlier one
    std::vector<Transactie> transacties;
};

struct Saldo {
    QString soort, bedrag, valuta, dc;
};

struct Afschrift {
    QString id;
    QString volgnummer, elektronischNummer; // LglSeqNb, ElctrncSeqNb
    QString iban, rekening, valuta;
    std::vector<Saldo> saldi;
    std::vector<Post> posten;
};

// "2012-01-04" or "2012-01-04T10:00:00" as "20120104"; "" for anything else.
QString AlsDatum(const QString& t)
{
    const QStringView d = QStringView(t).trimmed().left(10);
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-')
        return {};
    QString r;
    r.reserve(8);
    r.append(d.first(4)).append(d.sliced(5, 2)).append(d.sliced(8, 2));
    return IsDatum(r) ? r : QString();
}

// The dates of a statement's entries mostly repeat: the last one read is kept.
class Datumlezer {
public:
    const QString& operator()(const QString& t)
    {
        if (!gezet_ || t != tekst_) {
            tekst_ = t;
            datum_ = AlsDatum(t);
            gezet_ = true;
        }
        return datum_;
    }

private:
    QString tekst_, datum_;
    bool gezet_ = false;
};

// No byte of the `n` at `t` lies beyond ASCII.
bool IsAscii(const xmlChar* t, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, t + i, sizeof w);
        if (w & 0x8080808080808080ull)
            return false;
    }
    for (; i < n; ++i)
        if (t[i] & 0x80)
            return false;
    return true;
}

// A text that simplifying leaves as it is: printable ASCII, a single space between its words
// and none at either end. (An empty one takes the general way.)
bool AlEenvoudig(QByteArrayView b)
{
    if (b.isEmpty() || b.front() == ' ' || b.back() == ' ')
        return false;
    char vorige = 0;
    for (const char c : b) {
        if (c < ' ' || c > '~' || (c == ' ' && vorige == ' '))
            return false;
        vorige = c;
    }
    return true;
}

// A file without any content (nothing, or blanks only).
QString LeegMelding() { return QStringLiteral("het bestand is leeg."); }

// The elements the reader knows by name; any other is Ander.
enum class El : std::uint8_t {
    Ander, Document, Stmt, Ntry, TxDtls, Bal, Amt, Id, LglSeqNb, ElctrncSeqNb, Acct, IBAN, Othr, Ccy, Tp, CdOrPrtry, Cd,
    CdtDbtInd, NtryRef, AcctSvcrRef, Sts, BookgDt, ValDt, Dt, DtTm, AddtlNtryInf, RvslInd, NtryDtls, Btch, PmtInfId, Refs,
    EndToEndId, MndtId, TxId, AmtDtls, TxAmt, RltdPties, Dbtr, DbtrAcct, Cdtr, CdtrAcct, Pty, Nm, PrvtId, SchmeNm, Prtry,
    RmtInf, Ustrd, Strd, CdtrRefInf, Ref, AddtlTxInf, RtrInf,
    Aantal
};

struct Elementnaam {
    QByteArrayView naam;
    El el;
};

constexpr Elementnaam Elementnamen[] = {
    {P("Document"), El::Document}, {P("Stmt"), El::Stmt}, {P("Ntry"), El::Ntry}, {P("TxDtls"), El::TxDtls},
    {P("Bal"), El::Bal}, {P("Amt"), El::Amt}, {P("Id"), El::Id}, {P("LglSeqNb"), El::LglSeqNb},
    {P("ElctrncSeqNb"), El::ElctrncSeqNb}, {P("Acct"), El::Acct}, {P("IBAN"), El::IBAN}, {P("Othr"), El::Othr},
    {P("Ccy"), El::Ccy}, {P("Tp"), El::Tp}, {P("CdOrPrtry"), El::CdOrPrtry}, {P("Cd"), El::Cd},
    {P("CdtDbtInd"), El::CdtDbtInd}, {P("NtryRef"), El::NtryRef}, {P("AcctSvcrRef"), El::AcctSvcrRef},
    {P("Sts"), El::Sts}, {P("BookgDt"), El::BookgDt}, {P("ValDt"), El::ValDt}, {P("Dt"), El::Dt},
    {P("DtTm"), El::DtTm}, {P("AddtlNtryInf"), El::AddtlNtryInf}, {P("RvslInd"), El::RvslInd},
    {P("NtryDtls"), El::NtryDtls}, {P("Btch"), El::Btch}, {P("PmtInfId"), El::PmtInfId}, {P("Refs"), El::Refs},
    {P("EndToEndId"), El::EndToEndId}, {P("MndtId"), El::MndtId}, {P("TxId"), El::TxId}, {P("AmtDtls"), El::AmtDtls},
    {P("TxAmt"), El::TxAmt}, {P("RltdPties"), El::RltdPties}, {P("Dbtr"), El::Dbtr}, {P("DbtrAcct"), El::DbtrAcct},
    {P("Cdtr"), El::Cdtr}, {P("CdtrAcct"), El::CdtrAcct}, {P("Pty"), El::Pty}, {P("Nm"), El::Nm},
    {P("PrvtId"), El::PrvtId}, {P("SchmeNm"), El::SchmeNm}, {P("Prtry"), El::Prtry}, {P("RmtInf"), El::RmtInf},
    {P("Ustrd"), El::Ustrd}, {P("Strd"), El::Strd}, {P("CdtrRefInf"), El::CdtrRefInf}, {P("Ref"), El::Ref},
    {P("AddtlTxInf"), El::AddtlTxInf}, {P("RtrInf"), El::RtrInf},
};
static_assert(std::size(Elementnamen) + 1 == std::size_t(El::Aantal));

El ElementVan(QByteArrayView naam)
{
    for (const Elementnaam& e : Elementnamen)
        if (e.naam == naam)
            return e.el;
    return El::Ander;
}

// What the reader takes of an element's text; which of a statement, an entry or a transaction
// it fills follows from where the element lies.
enum class Veld : std::uint8_t {
    Geen,
    Id, Volgnummer, ElektronischNummer, Iban, Rekening, Valuta, SaldoSoort, SaldoBedrag, SaldoDc, // a statement's
    Ref, Kenmerk, Bedrag, Dc, Status, Boekdatum, Valutadatum, Extra, Terug, Batch,                 // an entry's
    EindeTotEinde, Machtiging, Incassant, IncassantSchema, TxId, Debiteur, DebiteurIban, Crediteur, CrediteurIban,
    Omschrijving, Referentie, // and a transaction's (with Kenmerk, Bedrag, Dc, Extra and Terug)
    Aantal
};

// The paths below a statement, an entry and a transaction that the reader takes, as a tree of
// element names from each: every element of the file is one step from the place of its parent,
// so that where an element lies is known without its path being spelled out. Place 0 is below
// anything the reader takes; every step from it stays there.
class Padboom {
public:
    using Plek = std::uint8_t;
    static constexpr Plek Nergens = 0, Afschrift = 1, Post = 2, Transactie = 3;

    Padboom()
    {
        for (int i = 0; i <= Transactie; ++i)
            nieuw(Veld::Geen);
        // A path ends at its first Ander.
        struct Padregel {
            Plek wortel;
            std::array<El, 8> pad;
            Veld veld;
        };
        using enum El;
        static constexpr Padregel Regels[] = {
            {Afschrift, {Id}, Veld::Id},
            {Afschrift, {LglSeqNb}, Veld::Volgnummer},
            {Afschrift, {ElctrncSeqNb}, Veld::ElektronischNummer},
            {Afschrift, {Acct, Id, IBAN}, Veld::Iban},
            {Afschrift, {Acct, Id, Othr, Id}, Veld::Rekening},
            {Afschrift, {Acct, Ccy}, Veld::Valuta},
            {Afschrift, {Bal, Tp, CdOrPrtry, Cd}, Veld::SaldoSoort},
            {Afschrift, {Bal, Amt}, Veld::SaldoBedrag},
            {Afschrift, {Bal, CdtDbtInd}, Veld::SaldoDc},
            {Post, {NtryRef}, Veld::Ref},
            {Post, {AcctSvcrRef}, Veld::Kenmerk},
            {Post, {Amt}, Veld::Bedrag},
            {Post, {CdtDbtInd}, Veld::Dc},
            {Post, {Sts}, Veld::Status},
            {Post, {Sts, Cd}, Veld::Status},
            {Post, {BookgDt, Dt}, Veld::Boekdatum},
            {Post, {BookgDt, DtTm}, Veld::Boekdatum},
            {Post, {ValDt, Dt}, Veld::Valutadatum},
            {Post, {ValDt, DtTm}, Veld::Valutadatum},
            {Post, {AddtlNtryInf}, Veld::Extra},
            {Post, {RvslInd}, Veld::Terug},
            {Post, {NtryDtls, Btch, PmtInfId}, Veld::Batch},
            // A party directly or in its Pty, as the versions give it.
            {Transactie, {Refs, EndToEndId}, Veld::EindeTotEinde},
            {Transactie, {Refs, MndtId}, Veld::Machtiging},
            {Transactie, {RltdPties, Cdtr, Id, PrvtId, Othr, Id}, Veld::Incassant},
            {Transactie, {RltdPties, Cdtr, Pty, Id, PrvtId, Othr, Id}, Veld::Incassant},
            {Transactie, {RltdPties, Cdtr, Id, PrvtId, Othr, SchmeNm, Prtry}, Veld::IncassantSchema},
            {Transactie, {RltdPties, Cdtr, Pty, Id, PrvtId, Othr, SchmeNm, Prtry}, Veld::IncassantSchema},
            {Transactie, {Refs, AcctSvcrRef}, Veld::Kenmerk},
            {Transactie, {Refs, TxId}, Veld::TxId},
            {Transactie, {AmtDtls, TxAmt, Amt}, Veld::Bedrag},
            {Transactie, {Amt}, Veld::Bedrag},
            {Transactie, {CdtDbtInd}, Veld::Dc},
            {Transactie, {RltdPties, Dbtr, Nm}, Veld::Debiteur},
            {Transactie, {RltdPties, Dbtr, Pty, Nm}, Veld::Debiteur},
            {Transactie, {RltdPties, DbtrAcct, Id, IBAN}, Veld::DebiteurIban},
            {Transactie, {RltdPties, Cdtr, Nm}, Veld::Crediteur},
            {Transactie, {RltdPties, Cdtr, Pty, Nm}, Veld::Crediteur},
            {Transactie, {RltdPties, CdtrAcct, Id, IBAN}, Veld::CrediteurIban},
            {Transactie, {RmtInf, Ustrd}, Veld::Omschrijving},
            {Transactie, {RmtInf, Strd, CdtrRefInf, Ref}, Veld::Referentie},
            {Transactie, {AddtlTxInf}, Veld::Extra},
            {Transactie, {RtrInf}, Veld::Terug},
        };
        for (const Padregel& r : Regels) {
            Plek p = r.wortel;
            for (El el : r.pad) {
                if (el == Ander)
                    break;
                if (kinderen_[p][std::size_t(el)] == Nergens) {
                    const Plek kind = nieuw(Veld::Geen); // the table grows: no reference into it is held
                    kinderen_[p][std::size_t(el)] = kind;
                }
                p = kinderen_[p][std::size_t(el)];
            }
            velden_[p] = r.veld;
        }
        // Return information marks the transaction whatever lies in it.
        const Plek terug = stap(Transactie, RtrInf);
        const Plek erin = nieuw(Veld::Terug);
        kinderen_[terug].fill(erin);
        kinderen_[erin].fill(erin);
    }

    Plek stap(Plek van, El el) const { return kinderen_[van][std::size_t(el)]; }
    Veld veld(Plek p) const { return velden_[p]; }

private:
    Plek nieuw(Veld v)
    {
        if (velden_.size() > std::numeric_limits<Plek>::max())
            std::abort(); // the tree is the reader's own: it never grows this far
        kinderen_.emplace_back();
        kinderen_.back().fill(Nergens);
        velden_.push_back(v);
        return Plek(velden_.size() - 1);
    }

    std::vector<std::array<Plek, std::size_t(El::Aantal)>> kinderen_;
    std::vector<Veld> velden_;
};

const Padboom& Paden()
{
    static const Padboom b;
    return b;
}

class Omzetting;

// A read of the whole document into its statements; the fault text when it is no statement.
// Given an Omzetting, each entry is turned into its lines as it ends, and what it held is let go.
// Each element of a statement is known by its place below the statement, the entry or the
// transaction it belongs to (Padboom).
class Camtlezer {
public:
    // `voortgang` is told how far the read is, up to `tot` percent at the document's end.
    Camtlezer(const QByteArray& b, const Leesvoortgang& voortgang, int tot, Omzetting* omzetting = nullptr)
        : b_(b), voortgang_(voortgang), grootte_(std::max<qint64>(b.size(), 1)), tot_(tot), omzetting_(omzetting)
    {
    }

    QString lees(std::vector<Afschrift>& uit)
    {
        if (std::all_of(b_.begin(), b_.end(), [](char t) { return t == ' ' || t == '\t' || t == '\r' || t == '\n'; }))
            return LeegMelding();
        xmlParserCtxtPtr c = xmlCreateMemoryParserCtxt(b_.constData(), int(b_.size()));
        if (!c)
            return LeegMelding();
        xmlSAXHandler sax{};
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &Camtlezer::beginElement;
        sax.endElementNs = &Camtlezer::eindElement;
        sax.characters = sax.cdataBlock = sax.ignorableWhitespace = &Camtlezer::tekens;
        sax.internalSubset = &Camtlezer::dtd;
        sax.reference = &Camtlezer::entiteit;
        sax.serror = &Camtlezer::xmlFout;
        *c->sax = sax;
        c->_private = this;
        // Nothing from the network, a CDATA section as text, the file's own entities never taken.
        xmlCtxtUseOptions(c, XML_PARSE_NONET | XML_PARSE_NOCDATA);
        c_ = c;
        uit_ = &uit;
        xmlParseDocument(c);
        const bool goed = c->wellFormed;
        xmlFreeParserCtxt(c);
        c_ = nullptr;
        if (!fout_.isEmpty())
            return fout_;
        if (!goed)
            return QStringLiteral("het bestand is geen geldig XML.");
        if (!document_)
            return QStringLiteral("het bestand is geen CAMT.053-afschrift.");
        return {};
    }
    // A statement named its account, number, currency or a balance after an entry the
    // Omzetting took: that statement needs to be read whole first.
    bool laat() const { return laat_; }

private:
    static Camtlezer& van(void* ctx) { return *static_cast<Camtlezer*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }
    int regel() const { return c_ ? xmlSAX2GetLineNumber(c_) : 0; }
    // The first fault ends the read.
    void stop(QString fout)
    {
        if (fout_.isEmpty())
            fout_ = std::move(fout);
        xmlStopParser(c_);
    }

    static void beginElement(void* ctx, const xmlChar* naam, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                             int attributen, int, const xmlChar** a)
    {
        Camtlezer& z = van(ctx);
        if (!z.fout_.isEmpty())
            return;
        z.uri_ = uri;
        z.attributen_ = attributen;
        z.attribuut_ = a;
        const El el = z.element(naam);
        // Most elements only take their place below their parent.
        if (!z.lagen_.empty() && z.diepte() < MaxDiepte && !Bijzonder(el))
            return z.plaats(el);
        if (QString f = z.begin(el, *z.uit_); !f.isEmpty())
            z.stop(std::move(f));
    }
    static void eindElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        Camtlezer& z = van(ctx);
        if (!z.fout_.isEmpty())
            return;
        z.eind();
        if (z.voortgang_ && ++z.elementen_ % 4096 == 0)
            z.voortgang_(int(std::min<qint64>(xmlByteConsumed(z.c_), z.grootte_) * z.tot_ / z.grootte_));
    }
    static void tekens(void* ctx, const xmlChar* t, int lengte)
    {
        Camtlezer& z = van(ctx);
        if (!z.fout_.isEmpty())
            return;
        // The characters as a text of the program counts them: one for each character begun,
        // two for one beyond the first plane.
        qsizetype tekens = lengte; // one a byte, as ASCII is
        if (!IsAscii(t, lengte)) {
            tekens = 0;
            for (int i = 0; i < lengte; ++i)
                tekens += (t[i] & 0xC0) != 0x80 ? 1 + (t[i] >= 0xF0) : 0;
        }
        z.tekens_ += tekens;
        if (z.tekens_ > MaxTekst)
            return z.stop(QStringLiteral("regel %1: een tekst is langer dan %2 tekens.").arg(z.regel()).arg(MaxTekst));
        // Only the text of an element the reader takes is kept.
        if (!z.lagen_.empty() && z.lagen_.back().bewaar)
            z.tekst_.append(reinterpret_cast<const char*>(t), std::size_t(lengte));
    }
    static void dtd(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        van(ctx).stop(QStringLiteral("het bestand bevat een DTD; die wordt niet gelezen."));
    }
    static void entiteit(void* ctx, const xmlChar*)
    {
        van(ctx).stop(QStringLiteral("het bestand bevat een entiteit; die wordt niet gelezen."));
    }
    static void xmlFout(void* ctx, xmlErrorPtr e)
    {
        Camtlezer& z = van(ctx);
        if (!e || e->level < XML_ERR_ERROR)
            return;
        // The parser's own reason is English; the line tells the treasurer where to look.
        if (e->code == XML_ERR_DOCUMENT_EMPTY)
            return z.stop(LeegMelding());
        z.stop(QStringLiteral("het bestand is geen geldig XML (regel %1).").arg(e->line));
    }
    // The raw value of the current element's attribute without a namespace `naam`; null without it.
    QByteArrayView attribuut(const char* naam) const
    {
        for (int i = 0; i < attributen_; ++i) {
            const xmlChar* const* a = attribuut_ + 5 * i;
            if (!a[1] && std::strcmp(reinterpret_cast<const char*>(a[0]), naam) == 0)
                return QByteArrayView(reinterpret_cast<const char*>(a[3]), a[4] - a[3]);
        }
        return {};
    }
    // The element of a name as the parser gives it. The parser keeps each name once for the
    // whole document (in its dictionary), so a name is known by its place after the first time:
    // the places met are kept in a small table of their own (open, by a hash of the place), the
    // names beyond its room in a map.
    El element(const xmlChar* naam)
    {
        const std::uintptr_t plek = reinterpret_cast<std::uintptr_t>(naam);
        std::size_t i = std::size_t((plek * 0x9E3779B97F4A7C15ull) >> (64 - BekendBits));
        for (;; i = (i + 1) % bekend_.size()) {
            Bekend& b = bekend_[i];
            if (b.naam == naam)
                return b.el;
            if (b.naam)
                continue;
            if (bekendAantal_ >= bekend_.size() / 2)
                break; // the table keeps half its places free, so that a search ends soon
            b = {naam, ElementVan(QByteArrayView(reinterpret_cast<const char*>(naam)))};
            ++bekendAantal_;
            return b.el;
        }
        const auto [it, nieuw] = namen_.try_emplace(naam, El::Ander);
        if (nieuw)
            it->second = ElementVan(QByteArrayView(reinterpret_cast<const char*>(naam)));
        return it->second;
    }

private:
    // An open element: its place below the statement, the entry and the transaction it lies in,
    // and whether its text is taken.
    struct Laag {
        Padboom::Plek afschrift = Padboom::Nergens, post = Padboom::Nergens, tx = Padboom::Nergens;
        bool bewaar = false;
    };
    // The open elements, at most MaxDiepte (a deeper one ends the read before it is opened).
    class Lagen {
    public:
        bool empty() const { return n_ == 0; }
        std::size_t size() const { return n_; }
        const Laag& back() const { return l_[n_ - 1]; }
        void push_back(const Laag& l) { l_[n_++] = l; }
        void pop_back() { --n_; }

    private:
        std::array<Laag, MaxDiepte> l_{};
        std::size_t n_ = 0;
    };
    qsizetype diepte() const { return qsizetype(lagen_.size()); }

    // The elements that ask more of the read than their place: a statement, an entry, a
    // transaction, a balance and an amount (its currency).
    static bool Bijzonder(El el)
    {
        static_assert(El::Stmt < El::Ntry && El::Ntry < El::TxDtls && El::TxDtls < El::Bal && El::Bal < El::Amt);
        return el >= El::Stmt && el <= El::Amt;
    }
    // The place of element `el` opened below the parent `ouder`, and whether its text is taken.
    Laag onder(const Laag& ouder, El el) const
    {
        const Padboom& paden = *paden_;
        return {paden.stap(ouder.afschrift, el), paden.stap(ouder.post, el), paden.stap(ouder.tx, el)};
    }
    bool bewaard(const Laag& l) const
    {
        const Padboom& paden = *paden_;
        return paden.veld(l.afschrift) != Veld::Geen || paden.veld(l.post) != Veld::Geen || paden.veld(l.tx) != Veld::Geen;
    }
    // An element below the root that is none of those: its place is all it opens.
    void plaats(El el)
    {
        Laag l = onder(lagen_.back(), el);
        l.bewaar = bewaard(l);
        tekst_.clear(); // its room kept for the next
        tekens_ = 0;
        lagen_.push_back(l);
    }

    QString begin(El el, std::vector<Afschrift>& uit)
    {
        if (lagen_.empty()) {
            if (el != El::Document || !QString::fromUtf8(reinterpret_cast<const char*>(uri_ ? uri_ : BAD_CAST "")).startsWith(CamtNaamruimte))
                return QStringLiteral("het bestand is geen CAMT.053-afschrift.");
            document_ = true;
        }
        if (diepte() >= MaxDiepte)
            return QStringLiteral("regel %1: het bestand is te diep genest.").arg(regel());
        Laag l = onder(lagen_.empty() ? Laag{} : lagen_.back(), el);
        const qsizetype d = diepte() + 1;
        tekst_.clear(); // its room kept for the next
        tekens_ = 0;
        if (el == El::Amt)
            leesValuta();
        // What is kept of the document stays within what a statement may give, however many
        // elements the file repeats.
        if ((el == El::Ntry && ++posten_ > MaxAfschriftregels) || (el == El::TxDtls && ++transacties_ > MaxAfschriftregels))
            return TeveelRegelsTekst();
        if ((el == El::Stmt || el == El::Bal) && ++saldi_ > MaxAfschriftregels)
            return QStringLiteral("het bestand heeft meer dan %1 afschriften of saldi; zo'n groot afschrift wordt niet ingelezen.")
                .arg(QLocale(QLocale::Dutch).toString(MaxAfschriftregels));
        if (el == El::Stmt && d == 3) {
            uit.emplace_back();
            afschrift_ = &uit.back();
            afschriftNr_ = uit.size() - 1;
            l.afschrift = Padboom::Afschrift;
        } else if (afschrift_ && el == El::Ntry && d == 4) {
            afschrift_->posten.emplace_back();
            post_ = &afschrift_->posten.back();
            postDiepte_ = d;
            l.post = Padboom::Post;
        } else if (afschrift_ && el == El::Bal && d == 4) {
            afschrift_->saldi.emplace_back();
            laat_ = laat_ || (omzetting_ && omzettingBegonnen());
        } else if (post_ && el == El::TxDtls) {
            post_->transacties.emplace_back();
            tx_ = &post_->transacties.back();
            txDiepte_ = d;
            l.tx = Padboom::Transactie;
        }
        l.bewaar = bewaard(l);
        lagen_.push_back(l);
        return {};
    }

    void eind()
    {
        if (lagen_.empty())
            return;
        const Laag& l = lagen_.back();
        // An element whose text is not taken fills no field.
        if (afschrift_ && diepte() > 3 && l.bewaar) {
            if (tx_)
                transactie(paden_->veld(l.tx));
            else if (post_)
                post(paden_->veld(l.post));
            else
                stmt(paden_->veld(l.afschrift));
        }
        tekst_.clear(); // its room kept for the next
        tekens_ = 0;
        const qsizetype d = diepte();
        if (tx_ && d == txDiepte_) {
            tx_ = nullptr;
        } else if (post_ && d == postDiepte_) {
            if (omzetting_)
                postKlaar();
            post_ = nullptr;
        } else if (afschrift_ && d == 3) {
            if (omzetting_)
                afschriftKlaar();
            afschrift_ = nullptr;
        }
        lagen_.pop_back();
    }

    // The currency of an amount begun: the same attribute as the amount before gives the same.
    void leesValuta()
    {
        const QByteArrayView ruw = attribuut("Ccy");
        if (valutaGelezen_ && ruw == QByteArrayView(valutaRuw_))
            return;
        valutaRuw_ = ruw.toByteArray();
        valuta_ = QString::fromUtf8(ruw).trimmed().toUpper();
        valutaGelezen_ = true;
    }

    QByteArrayView ruweTekst() const { return QByteArrayView(tekst_.data(), qsizetype(tekst_.size())); }
    // The text with its blanks simplified: one between words, none around them. Printable ASCII
    // with single spaces between its words (most of a statement's texts) is that already.
    QString tekst() const
    {
        const QByteArrayView b = ruweTekst();
        return AlEenvoudig(b) ? QString::fromLatin1(b) : QString::fromUtf8(b).simplified();
    }
    // The text of a field whose values repeat from entry to entry (a side, a status, a date, an
    // amount): the same text as that field's last one is that one, kept once.
    QString herhaaldeTekst(Veld v)
    {
        Herhaald& h = herhaald_[std::size_t(v)];
        if (h.gezet && ruweTekst() == QByteArrayView(h.ruw))
            return h.tekst;
        h.ruw.resize(qsizetype(tekst_.size())); // its room kept: no new block for a text of the same length
        std::memcpy(h.ruw.data(), tekst_.data(), tekst_.size());
        h.tekst = tekst();
        h.gezet = true;
        return h.tekst;
    }

    // The Omzetting's side of an entry and of a statement that ends (below it).
    void postKlaar();
    void afschriftKlaar();
    bool omzettingBegonnen() const;

    void stmt(Veld v)
    {
        laat_ = laat_ || (v != Veld::Geen && omzetting_ && omzettingBegonnen());
        Afschrift& a = *afschrift_;
        switch (v) {
        case Veld::Id: a.id = tekst(); break;
        case Veld::Volgnummer: a.volgnummer = tekst(); break;
        case Veld::ElektronischNummer: a.elektronischNummer = tekst(); break;
        case Veld::Iban: a.iban = tekst(); break;
        case Veld::Rekening: a.rekening = tekst(); break;
        case Veld::Valuta: a.valuta = tekst().toUpper(); break;
        case Veld::SaldoSoort:
            if (!a.saldi.empty())
                a.saldi.back().soort = tekst();
            break;
        case Veld::SaldoBedrag:
            if (!a.saldi.empty()) {
                a.saldi.back().bedrag = tekst();
                a.saldi.back().valuta = valuta_;
            }
            break;
        case Veld::SaldoDc:
            if (!a.saldi.empty())
                a.saldi.back().dc = tekst();
            break;
        default: break;
        }
    }

    void post(Veld v)
    {
        Post& p = *post_;
        switch (v) {
        case Veld::Ref: p.ref = tekst(); break;
        case Veld::Kenmerk: p.kenmerk = tekst(); break;
        case Veld::Bedrag:
            p.bedrag = herhaaldeTekst(v);
            p.valuta = valuta_;
            break;
        case Veld::Dc: p.dc = herhaaldeTekst(v); break;
        case Veld::Status:
            if (QString t = herhaaldeTekst(v); !t.isEmpty())
                p.status = std::move(t);
            break;
        case Veld::Boekdatum: p.boekdatum = herhaaldeTekst(v); break;
        case Veld::Valutadatum: p.valutadatum = herhaaldeTekst(v); break;
        case Veld::Extra: p.extra = tekst(); break;
        case Veld::Terug: p.terug = tekst().compare(u"true", Qt::CaseInsensitive) == 0; break;
        case Veld::Batch: p.batch = tekst(); break;
        default: break;
        }
    }

    void transactie(Veld v)
    {
        Transactie& x = *tx_;
        switch (v) {
        case Veld::EindeTotEinde: x.eindeTotEinde = tekst(); break;
        case Veld::Machtiging: x.machtiging = tekst(); break;
        case Veld::Incassant: x.incassant = tekst(); break;
        case Veld::IncassantSchema: x.incassantSchema = tekst(); break;
        case Veld::Kenmerk: x.kenmerk = tekst(); break;
        case Veld::TxId: x.txId = tekst(); break;
        case Veld::Bedrag:
            x.bedrag = herhaaldeTekst(v);
            x.valuta = valuta_;
            break;
        case Veld::Dc: x.dc = herhaaldeTekst(v); break;
        case Veld::Debiteur: x.debiteur = tekst(); break;
        case Veld::DebiteurIban: x.debiteurIban = tekst(); break;
        case Veld::Crediteur: x.crediteur = tekst(); break;
        case Veld::CrediteurIban: x.crediteurIban = tekst(); break;
        case Veld::Omschrijving: x.omschrijving = x.omschrijving.isEmpty() ? tekst() : x.omschrijving + u' ' + tekst(); break;
        case Veld::Referentie: x.referentie = tekst(); break;
        case Veld::Extra: x.extra = tekst(); break;
        case Veld::Terug: x.terug = true; break;
        default: break;
        }
    }

    const QByteArray& b_;
    xmlParserCtxtPtr c_ = nullptr;
    std::vector<Afschrift>* uit_ = nullptr;
    QString fout_;
    // The element being begun: its namespace and attributes as the parser gives them.
    const xmlChar* uri_ = nullptr;
    int attributen_ = 0;
    const xmlChar** attribuut_ = nullptr;
    const Leesvoortgang& voortgang_;
    qint64 grootte_;
    int tot_;
    qint64 elementen_ = 0;
    int posten_ = 0, transacties_ = 0, saldi_ = 0; // saldi_: statements and balances
    const Padboom* paden_ = &Paden();
    std::unordered_map<const xmlChar*, El> namen_;
    struct Bekend {
        const xmlChar* naam = nullptr;
        El el = El::Ander;
    };
    static constexpr int BekendBits = 8;
    std::array<Bekend, std::size_t(1) << BekendBits> bekend_{}; // the names met first, by their places
    std::size_t bekendAantal_ = 0;
    Lagen lagen_;
    QString valuta_; // the currency of the last amount begun
    QByteArray valutaRuw_; // and its attribute as the file gives it
    bool valutaGelezen_ = false;
    struct Herhaald {
        QByteArray ruw;
        QString tekst;
        bool gezet = false;
    };
    std::array<Herhaald, std::size_t(Veld::Aantal)> herhaald_;
    std::string tekst_; // the current element's text so far, as the file gives it
    qsizetype tekens_ = 0; // and its length in characters
    bool document_ = false;
    Afschrift* afschrift_ = nullptr;
    Post* post_ = nullptr;
    Transactie* tx_ = nullptr;
    qsizetype postDiepte_ = 0, txDiepte_ = 0;
    Omzetting* omzetting_ = nullptr;
    std::size_t afschriftNr_ = 0; // the place of the statement being read among them
    bool laat_ = false;
};

// "CRDT" as "C", "DBIT" as "D", "" for anything else.
QString AlsDC(const QString& t)
{
    if (t == u"CRDT")
        return QStringLiteral("C");
    if (t == u"DBIT")
        return QStringLiteral("D");
    return {};
}

QString OnjuisteDC(const QString& t)
{
    return QStringLiteral("de debet/credit-aanduiding \"%1\" is onjuist (verwacht: CRDT of DBIT).").arg(t);
}

} // namespace

bool IsXmlBestand(const QByteArray& bytes)
{
    // UTF-8 (with or without its byte-order mark) or UTF-16 of either byte order (with its mark,
    // or known by the zero byte beside the first "<"): the XML reader reads each by the mark or
    // the declaration's encoding.
    QByteArrayView b(bytes);
    int stap = 1, laag = 0; // bytes a character; the place of its low byte in it
    if (b.startsWith("\xEF\xBB\xBF")) {
        b = b.sliced(3);
    } else if (b.startsWith("\xFF\xFE")) {
        b = b.sliced(2);
        stap = 2;
    } else if (b.startsWith("\xFE\xFF")) {
        b = b.sliced(2);
        stap = 2;
        laag = 1;
    } else if (b.size() >= 2 && b[0] == '<' && b[1] == '\0') {
        stap = 2;
    } else if (b.size() >= 2 && b[0] == '\0' && b[1] == '<') {
        stap = 2;
        laag = 1;
    }
    const auto teken = [&](qsizetype i) -> char {
        if (stap == 1)
            return b[i];
        return b[i + 1 - laag] == '\0' ? b[i + laag] : '\x01';
    };
    qsizetype i = 0;
    while (i + stap <= b.size() && (teken(i) == ' ' || teken(i) == '\t' || teken(i) == '\r' || teken(i) == '\n'))
        i += stap;
    return i + stap <= b.size() && teken(i) == '<';
}

namespace {

// An own account that is one: a valid IBAN, or another account that is more than zeros.
bool GeldigeCamtRekening(const QString& r)
{
    if (IsIban(r))
        return !IbanFout(r).has_value();
    return !r.trimmed().isEmpty() && r.trimmed() != QString(r.trimmed().size(), u'0');
}

bool InEuro(const QString& valuta) { return valuta.isEmpty() || valuta == u"EUR"; }

// A positive number in digits, as QString::number writes it, made without its general path:
// every line of a statement gets its entry's number.
QString Cijfers(int n)
{
    char16_t c[12];
    int k = 12;
    do {
        c[--k] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    return QString(reinterpret_cast<const QChar*>(c + k), 12 - k);
}

// The statements of a document turned into lines, statement by statement and entry by entry in
// the document's order; the first fault ends it (`fout`).
class Omzetting {
public:
    explicit Omzetting(const QString& eigenRekening) : eigenRekening_(eigenRekening) {}

    Inleesresultaat r;
    QString fout;
    bool eigenGevonden = false;

    // Statement `nr` (from 0) begins: what its entries take of it. False when it ends the read.
    bool begin(const Afschrift& a, std::size_t nr)
    {
        begonnen_ = true;
        overslaan_ = false;
        mutatie_ = Currency();
        rekening_ = IbanZonderSpaties(a.iban.isEmpty() ? a.rekening : a.iban);
        rekeningen_.voegToe(rekening_);
        if (!RekeningenGelijk(rekening_, eigenRekening_)) {
            andere_.voegToe(rekening_);
            overslaan_ = true;
            return true;
        }
        eigenGevonden = true;
        if (!GeldigeCamtRekening(rekening_))
            r.ongeldigeRekening = rekening_;
        // A statement of the account in another currency is left out, named. Without a
        // currency of its own, one its balances all share is the statement's.
        QString valuta = a.valuta;
        if (valuta.isEmpty() && !a.saldi.empty()
            && std::all_of(a.saldi.begin(), a.saldi.end(), [&](const Saldo& b) { return b.valuta == a.saldi.front().valuta; }))
            valuta = a.saldi.front().valuta;
        if (!InEuro(valuta)) {
            r.andereValuta << QStringLiteral("%1 (%2)").arg(a.id, valuta);
            overslaan_ = true;
            return true;
        }
        // The opening balance of the first statement (booked, else the previous closing one,
        // else an interim one), the closing one of the last; only balances in euros.
        opening_.reset();
        closing_.reset();
        QString saldofout;
        auto saldo = [&](const char* soort) -> std::optional<Currency> {
            for (const Saldo& b : a.saldi) {
                if (b.soort != QLatin1String(soort) || !InEuro(b.valuta))
                    continue;
                const auto bedrag = StriktBedrag(b.bedrag, u".", saldofout);
                if (!bedrag)
                    return std::nullopt;
                return b.dc == u"DBIT" ? -*bedrag : *bedrag;
            }
            return std::nullopt;
        };
        for (const char* soort : {"OPBD", "PRCD", "ITBD"})
            if (!opening_ && saldofout.isEmpty())
                opening_ = saldo(soort);
        if (saldofout.isEmpty())
            closing_ = saldo("CLBD");
        if (!saldofout.isEmpty())
            return stop(QStringLiteral("saldo: ") + saldofout);
        if (!beginGezien_)
            r.beginsaldo = opening_;
        beginGezien_ = true;
        r.eindsaldo = closing_;
        // The statement's number, as MT940 gives it in :28C: to each of its lines.
        nummer_ = !a.volgnummer.isEmpty() ? a.volgnummer : !a.elektronischNummer.isEmpty() ? a.elektronischNummer : a.id;
        afschrift_ = QStringLiteral("#%1").arg(nr + 1);
        return true;
    }
    bool begonnen() const { return begonnen_; }

    // The statement's next entry: its lines. Each transaction gives at most one line: what the
    // line takes of it is moved there. False when it ends the read.
    bool post(Post& p)
    {
        ++boekingNr_;
        if (overslaan_)
            return true;
        // Only what the bank has booked; a pending entry comes again booked.
        if (!p.status.isEmpty() && p.status != u"BOOK")
            return true;
        if (!InEuro(p.valuta))
            return stop(Boeking(boekingNr_, QStringLiteral("het bedrag staat in %1; alleen boekingen in euro worden "
                                                          "ingelezen.").arg(p.valuta)));
        const QString dc = AlsDC(p.dc);
        if (dc.isEmpty())
            return stop(Boeking(boekingNr_, OnjuisteDC(p.dc)));
        QString wat;
        const auto totaal = StriktBedrag(p.bedrag, u".", wat);
        if (!totaal)
            return stop(Boeking(boekingNr_, wat));
        const QString boek = boekdatum_(p.boekdatum);
        if (boek.isEmpty())
            return stop(Boeking(boekingNr_, QStringLiteral("de boekdatum \"%1\" is geen geldige datum.").arg(p.boekdatum)));
        const QString val = p.valutadatum.isEmpty() ? boek : valutadatum_(p.valutadatum);
        if (val.isEmpty())
            return stop(Boeking(boekingNr_, QStringLiteral("de valutadatum \"%1\" is geen geldige datum.").arg(p.valutadatum)));
        const Zijde zijde = dc == u"C" ? Zijde::Credit : Zijde::Debet;

        // The transactions of a batch are lines of their own when each has its amount in
        // euros and they add up to the entry (a transaction of the other side counted
        // against it); otherwise the entry is one line of its own amount.
        std::vector<Deel>& delen = delen_;
        delen.clear();
        bool optellen = p.transacties.size() > 1;
        Currency som;
        for (std::size_t i = 0; optellen && i < p.transacties.size(); ++i) {
            Transactie& x = p.transacties[i];
            const QString txDc = x.dc.isEmpty() ? dc : AlsDC(x.dc);
            if (x.bedrag.isEmpty() || !InEuro(x.valuta) || txDc.isEmpty()) {
                optellen = false;
                break;
            }
            const auto b = StriktBedrag(x.bedrag, u".", wat);
            if (!b)
                return stop(Boeking(boekingNr_, wat));
            const auto nieuw = BedragSom(som, txDc == dc ? *b : -*b);
            if (!nieuw)
                return stop(Boeking(boekingNr_, TeGrootTotaalMelding));
            som = *nieuw;
            delen.push_back({&x, *b, txDc == u"C" ? Zijde::Credit : Zijde::Debet});
        }
        if (!optellen || som != *totaal) {
            delen.clear();
            delen.push_back({p.transacties.size() == 1 ? &p.transacties.front() : nullptr, *totaal, zijde});
        }
        for (const Deel& d : delen) {
            const auto nieuw = BedragSom(mutatie_, d.zijde == Zijde::Credit ? d.bedrag : -d.bedrag);
            if (!nieuw || !sommen_.tel(d.zijde, d.bedrag))
                return stop(Boeking(boekingNr_, TeGrootTotaalMelding));
            mutatie_ = *nieuw;
            if (r.regels.size() >= std::size_t(MaxAfschriftregels))
                return stop(TeveelRegelsTekst());
            Transactie geen;
            Transactie& x = d.x ? *d.x : geen;
            Afschriftregel& t = r.regels.emplace_back();
            t.nr = nummer_;
            t.bedrag = d.bedrag;
            t.zijde = d.zijde;
            t.valutadatum = val;
            t.boekdatum = boek;
            // Money in comes from the debtor, money out goes to the creditor. A collection sent
            // back, or the reversal of money received, is money out that keeps the parties of
            // what it undoes (the debtor paid, the organisation collected): when the creditor
            // names the journal's own account, or no account, while the debtor names another,
            // the debtor is the counterparty. Likewise money in whose debtor is the own account.
            const bool in = d.zijde == Zijde::Credit;
            QString debiteurIban = IbanZonderSpaties(x.debiteurIban), crediteurIban = IbanZonderSpaties(x.crediteurIban);
            const QString& eerste = in ? debiteurIban : crediteurIban;
            const QString& tweede = in ? crediteurIban : debiteurIban;
            const bool eigenOfGeen = RekeningenGelijk(eerste, rekening_) || (eerste.isEmpty() && !in);
            const bool debiteur = eigenOfGeen && !tweede.isEmpty() && !RekeningenGelijk(tweede, rekening_) ? !in : in;
            t.tegenrekening = std::move(debiteur ? debiteurIban : crediteurIban);
            t.naam = std::move(debiteur ? x.debiteur : x.crediteur);
            if (x.eindeTotEinde != u"NOTPROVIDED")
                t.eindeTotEinde = std::move(x.eindeTotEinde);
            t.referentie = std::move(x.referentie);
            t.omschrijving[0] = !x.omschrijving.isEmpty() ? std::move(x.omschrijving)
                                : !x.extra.isEmpty()      ? std::move(x.extra)
                                                          : p.extra;
            t.omschrijving[1] = t.naam;
            t.omschrijving[2] = Kenmerktekst(!t.referentie.isEmpty() ? t.referentie : t.eindeTotEinde,
                                             x.incassantSchema.compare(u"SEPA", Qt::CaseInsensitive) == 0 ? x.incassant
                                                                                                          : QString(),
                                             x.machtiging);
            // The bank's own reference: the transaction's in a batch, else the entry's.
            if (delen.size() > 1)
                t.bankreferentie = !x.kenmerk.isEmpty() ? x.kenmerk : x.txId;
            else
                t.bankreferentie = !p.kenmerk.isEmpty() ? p.kenmerk
                                   : !p.ref.isEmpty()   ? p.ref
                                   : !x.kenmerk.isEmpty() ? x.kenmerk
                                                          : x.txId;
            // A transaction of a batch: the entry is known by its own reference and amount too.
            if (delen.size() > 1) {
                t.postreferentie = !p.kenmerk.isEmpty() ? p.kenmerk : p.ref;
                t.postbedrag = *totaal;
            } else {
                t.batch = p.batch;
            }
            t.terug = p.terug || x.terug;
            t.rekening = rekening_;
            t.afschrift = afschrift_;
            t.tag = Cijfers(boekingNr_);
        }
        return true;
    }

    void eind(const Afschrift& a)
    {
        if (!overslaan_)
            r.afschriften.push_back({a.id, opening_, closing_, mutatie_});
        begonnen_ = false;
    }

private:
    bool stop(const QString& wat)
    {
        fout = wat;
        return false;
    }

    // A line of the entry being turned: its transaction (none for the entry as one line), amount and side.
    struct Deel {
        Transactie* x;
        Currency bedrag;
        Zijde zijde;
    };

    const QString eigenRekening_;
    std::vector<Deel> delen_; // of the entry being turned; its room kept for the next
    Eenmaal rekeningen_{r.rekeningen}, andere_{r.andereRekeningen};
    Sommen sommen_;
    bool beginGezien_ = false;
    int boekingNr_ = 0;
    Datumlezer boekdatum_, valutadatum_;
    // The statement being turned into lines.
    bool begonnen_ = false, overslaan_ = false;
    QString rekening_, nummer_, afschrift_;
    std::optional<Currency> opening_, closing_;
    Currency mutatie_;
};

bool Camtlezer::omzettingBegonnen() const { return omzetting_->begonnen(); }

void Camtlezer::postKlaar()
{
    Omzetting& o = *omzetting_;
    if (o.fout.isEmpty() && (o.begonnen() || o.begin(*afschrift_, afschriftNr_)))
        o.post(*post_);
    afschrift_->posten.pop_back(); // what the lines need of it is theirs now
}

void Camtlezer::afschriftKlaar()
{
    Omzetting& o = *omzetting_;
    if (o.fout.isEmpty() && (o.begonnen() || o.begin(*afschrift_, afschriftNr_)))
        o.eind(*afschrift_);
}

// The lines of a large statement take tens of megabytes, each written once as the read makes
// it: the system is asked to give that room in large pages, so that the first touch of the
// memory costs a fault every two megabytes instead of every four kilobytes. A hint only; a
// statement of a few lines leaves its room as it is.
void VraagGrotePaginas(std::vector<Afschriftregel>& regels)
{
#ifdef __linux__
    constexpr std::uintptr_t Groot = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(regels.data());
    const auto eind = begin + regels.capacity() * sizeof(Afschriftregel);
    const std::uintptr_t van = (begin + Groot - 1) & ~(Groot - 1), tot = eind & ~(Groot - 1);
    if (tot >= van + 4 * Groot)
        ::madvise(reinterpret_cast<void*>(van), tot - van, MADV_HUGEPAGE);
#else
    (void)regels;
#endif
}

} // namespace

Inleesresultaat LeesCamt053(const QByteArray& bytes, const QString& eigenRekening, const Leesvoortgang& voortgang)
{
    auto fout = [](const QString& wat) {
        Inleesresultaat r;
        r.fout = wat;
        return r;
    };
    if (bytes.size() > MaxTelebankbestand)
        return fout(TeGrootBestandMelding);
    std::vector<Afschrift> afschriften;
    // UTF-16 without its byte-order mark: the XML reader knows the order by the mark only, so it
    // is given one (the zero byte beside the first "<" tells the order).
    QByteArray gemerkt;
    if (bytes.size() >= 2 && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
        if (bytes[0] == '<' && bytes[1] == '\0')
            gemerkt = QByteArray("\xFF\xFE") + bytes;
        else if (bytes[0] == '\0' && bytes[1] == '<')
            gemerkt = QByteArray("\xFE\xFF") + bytes;
    }
    const QByteArray& inhoud = gemerkt.isEmpty() ? bytes : gemerkt;
    // The document's read is most of the work: 90 percent of the bar. Each entry becomes its
    // lines as the read ends it.
    Omzetting omzetting(eigenRekening);
    // Room for the lines as a statement of the program's own kind needs it (some 500 bytes a
    // transaction), so that they are not moved as they grow.
    omzetting.r.regels.reserve(std::size_t(std::min<qint64>(inhoud.size() / 512, MaxAfschriftregels)));
    VraagGrotePaginas(omzetting.r.regels);
    Camtlezer lezer(inhoud, voortgang, 90, &omzetting);
    if (QString f = lezer.lees(afschriften); !f.isEmpty())
        return fout(f);
    if (voortgang)
        voortgang(90);
    std::optional<Omzetting> heel;
    if (lezer.laat()) {
        // A statement that names its account, number, currency or balances after its entries:
        // the document read again whole (its progress told once), then turned into lines.
        afschriften.clear();
        const Leesvoortgang stil;
        if (QString f = Camtlezer(inhoud, stil, 90).lees(afschriften); !f.isEmpty())
            return fout(f);
        heel.emplace(eigenRekening);
        for (std::size_t ai = 0; ai < afschriften.size(); ++ai) {
            Afschrift& a = afschriften[ai];
            if (!heel->begin(a, ai))
                return fout(heel->fout);
            for (Post& p : a.posten)
                if (!heel->post(p))
                    return fout(heel->fout);
            heel->eind(a);
        }
    }
    Omzetting& o = heel ? *heel : omzetting;
    if (!o.fout.isEmpty())
        return fout(o.fout);
    // A document without statements holds no lines; statements of other accounts only refuse it.
    if (!o.eigenGevonden && !afschriften.empty()) {
        Inleesresultaat geweigerd;
        geweigerd.rekeningGeweigerd = true;
        geweigerd.rekeningen = o.r.rekeningen;
        return geweigerd;
    }
    if (voortgang)
        voortgang(100);
    return std::move(o.r);
}

} // namespace tv::banking
