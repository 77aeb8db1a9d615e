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
#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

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
    const QString d = t.trimmed().left(10);
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-')
        return {};
    const QString r = d.left(4) + d.mid(5, 2) + d.mid(8, 2);
    return IsDatum(r) ? r : QString();
}

// A read of the whole document into its statements; the fault text when it is no statement.
// The path of the element being read is kept as one text ("/Document/BkToCstmrStmt/Stmt/…"),
// and each element of a statement is known by its path below the statement, the entry or the
// transaction it belongs to.
// A file without any content (nothing, or blanks only).
QString LeegMelding() { return QStringLiteral("het bestand is leeg."); }

class Camtlezer {
public:
    // `voortgang` is told how far the read is, up to `tot` percent at the document's end.
    Camtlezer(const QByteArray& b, const Leesvoortgang& voortgang, int tot)
        : b_(b), voortgang_(voortgang), grootte_(std::max<qint64>(b.size(), 1)), tot_(tot)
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
        if (QString f = z.begin(QByteArrayView(reinterpret_cast<const char*>(naam)), *z.uit_); !f.isEmpty())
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
        qsizetype tekens = 0;
        for (int i = 0; i < lengte; ++i)
            tekens += (t[i] & 0xC0) != 0x80 ? 1 + (t[i] >= 0xF0) : 0;
        z.tekens_ += tekens;
        if (z.tekens_ > MaxTekst)
            return z.stop(QStringLiteral("regel %1: een tekst is langer dan %2 tekens.").arg(z.regel()).arg(MaxTekst));
        z.tekst_.append(reinterpret_cast<const char*>(t), lengte);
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
    // The value of the current element's attribute without a namespace `naam`; "" without it.
    QString attribuut(const char* naam) const
    {
        for (int i = 0; i < attributen_; ++i) {
            const xmlChar* const* a = attribuut_ + 5 * i;
            if (!a[1] && std::strcmp(reinterpret_cast<const char*>(a[0]), naam) == 0)
                return QString::fromUtf8(reinterpret_cast<const char*>(a[3]), int(a[4] - a[3]));
        }
        return {};
    }

private:
    qsizetype diepte() const { return qsizetype(lengtes_.size()); }
    // The path of the current element below the element whose path ended at `van`.
    QByteArrayView onder(qsizetype van) const { return QByteArrayView(pad_).sliced(van); }

    QString begin(QByteArrayView naam, std::vector<Afschrift>& uit)
    {
        if (lengtes_.empty()) {
            if (naam != P("Document") || !QString::fromUtf8(reinterpret_cast<const char*>(uri_ ? uri_ : BAD_CAST "")).startsWith(CamtNaamruimte))
                return QStringLiteral("het bestand is geen CAMT.053-afschrift.");
            document_ = true;
        }
        if (diepte() >= MaxDiepte)
            return QStringLiteral("regel %1: het bestand is te diep genest.").arg(regel());
        lengtes_.push_back(pad_.size());
        pad_ += '/';
        pad_ += naam;
        tekst_.truncate(0); // its room kept for the next
        tekens_ = 0;
        if (naam == P("Amt"))
            valuta_ = attribuut("Ccy").trimmed().toUpper();
        // What is kept of the document stays within what a statement may give, however many
        // elements the file repeats.
        if ((naam == P("Ntry") && ++posten_ > MaxAfschriftregels) || (naam == P("TxDtls") && ++transacties_ > MaxAfschriftregels))
            return TeveelRegelsTekst();
        if ((naam == P("Stmt") || naam == P("Bal")) && ++saldi_ > MaxAfschriftregels)
            return QStringLiteral("het bestand heeft meer dan %1 afschriften of saldi; zo'n groot afschrift wordt niet ingelezen.")
                .arg(QLocale(QLocale::Dutch).toString(MaxAfschriftregels));
        if (naam == P("Stmt") && diepte() == 3) {
            uit.emplace_back();
            afschrift_ = &uit.back();
            afschriftVan_ = pad_.size();
        } else if (afschrift_ && naam == P("Ntry") && diepte() == 4) {
            afschrift_->posten.emplace_back();
            post_ = &afschrift_->posten.back();
            postDiepte_ = diepte();
            postVan_ = pad_.size();
        } else if (afschrift_ && naam == P("Bal") && diepte() == 4) {
            afschrift_->saldi.emplace_back();
        } else if (post_ && naam == P("TxDtls")) {
            post_->transacties.emplace_back();
            tx_ = &post_->transacties.back();
            txDiepte_ = diepte();
            txVan_ = pad_.size();
        }
        return {};
    }

    void eind()
    {
        if (afschrift_ && diepte() > 3) {
            if (tx_)
                transactie(onder(txVan_));
            else if (post_)
                post(onder(postVan_));
            else
                stmt(onder(afschriftVan_));
        }
        tekst_.truncate(0); // its room kept for the next
        tekens_ = 0;
        const qsizetype d = diepte();
        if (tx_ && d == txDiepte_)
            tx_ = nullptr;
        else if (post_ && d == postDiepte_)
            post_ = nullptr;
        else if (afschrift_ && d == 3)
            afschrift_ = nullptr;
        if (!lengtes_.empty()) {
            pad_.truncate(lengtes_.back());
            lengtes_.pop_back();
        }
    }

    QString tekst() const { return QString::fromUtf8(tekst_).simplified(); }

    void stmt(QByteArrayView pad)
    {
        if (pad == P("/Id"))
            afschrift_->id = tekst();
        else if (pad == P("/LglSeqNb"))
            afschrift_->volgnummer = tekst();
        else if (pad == P("/ElctrncSeqNb"))
            afschrift_->elektronischNummer = tekst();
        else if (pad == P("/Acct/Id/IBAN"))
            afschrift_->iban = tekst();
        else if (pad == P("/Acct/Id/Othr/Id"))
            afschrift_->rekening = tekst();
        else if (pad == P("/Acct/Ccy"))
            afschrift_->valuta = tekst().toUpper();
        else if (pad.startsWith(P("/Bal/")) && !afschrift_->saldi.empty()) {
            Saldo& s = afschrift_->saldi.back();
            if (pad == P("/Bal/Tp/CdOrPrtry/Cd"))
                s.soort = tekst();
            else if (pad == P("/Bal/Amt")) {
                s.bedrag = tekst();
                s.valuta = valuta_;
            }
            else if (pad == P("/Bal/CdtDbtInd"))
                s.dc = tekst();
        }
    }

    void post(QByteArrayView pad)
    {
        Post& p = *post_;
        if (pad == P("/NtryRef"))
            p.ref = tekst();
        else if (pad == P("/AcctSvcrRef"))
            p.kenmerk = tekst();
        else if (pad == P("/Amt")) {
            p.bedrag = tekst();
            p.valuta = valuta_;
        } else if (pad == P("/CdtDbtInd"))
            p.dc = tekst();
        else if ((pad == P("/Sts") || pad == P("/Sts/Cd")) && !tekst().isEmpty())
            p.status = tekst();
        else if (pad == P("/BookgDt/Dt") || pad == P("/BookgDt/DtTm"))
            p.boekdatum = tekst();
        else if (pad == P("/ValDt/Dt") || pad == P("/ValDt/DtTm"))
            p.valutadatum = tekst();
        else if (pad == P("/AddtlNtryInf"))
            p.extra = tekst();
        else if (pad == P("/RvslInd"))
            p.terug = tekst().compare(u"true", Qt::CaseInsensitive) == 0;
        else if (pad == P("/NtryDtls/Btch/PmtInfId"))
            p.batch = tekst();
    }

    void transactie(QByteArrayView pad)
    {
        Transactie& x = *tx_;
        // Both versions: a party directly or in its Pty.
        auto partij = [&](QByteArrayView rol) {
            return pad.startsWith(P("/RltdPties/")) && pad.sliced(11).startsWith(rol)
                   && (pad.sliced(11 + rol.size()) == P("/Nm") || pad.sliced(11 + rol.size()) == P("/Pty/Nm"));
        };
        // The creditor's own id, directly or in its Pty.
        auto crediteurId = [&](QByteArrayView rest) {
            for (QByteArrayView partij : {P("/RltdPties/Cdtr/Id/PrvtId/Othr"), P("/RltdPties/Cdtr/Pty/Id/PrvtId/Othr")})
                if (pad.startsWith(partij) && pad.sliced(partij.size()) == rest)
                    return true;
            return false;
        };
        if (pad == P("/Refs/EndToEndId"))
            x.eindeTotEinde = tekst();
        else if (pad == P("/Refs/MndtId"))
            x.machtiging = tekst();
        else if (crediteurId(P("/Id")))
            x.incassant = tekst();
        else if (crediteurId(P("/SchmeNm/Prtry")))
            x.incassantSchema = tekst();
        else if (pad == P("/Refs/AcctSvcrRef"))
            x.kenmerk = tekst();
        else if (pad == P("/Refs/TxId"))
            x.txId = tekst();
        else if (pad == P("/AmtDtls/TxAmt/Amt") || pad == P("/Amt")) {
            x.bedrag = tekst();
            x.valuta = valuta_;
        }
        else if (pad == P("/CdtDbtInd"))
            x.dc = tekst();
        else if (partij(P("Dbtr")))
            x.debiteur = tekst();
        else if (pad == P("/RltdPties/DbtrAcct/Id/IBAN"))
            x.debiteurIban = tekst();
        else if (partij(P("Cdtr")))
            x.crediteur = tekst();
        else if (pad == P("/RltdPties/CdtrAcct/Id/IBAN"))
            x.crediteurIban = tekst();
        else if (pad == P("/RmtInf/Ustrd"))
            x.omschrijving = x.omschrijving.isEmpty() ? tekst() : x.omschrijving + u' ' + tekst();
        else if (pad == P("/RmtInf/Strd/CdtrRefInf/Ref"))
            x.referentie = tekst();
        else if (pad == P("/AddtlTxInf"))
            x.extra = tekst();
        else if (pad == P("/RtrInf") || pad.startsWith(P("/RtrInf/")))
            x.terug = true;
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
    QByteArray pad_; // the element names, as the file gives them
    QString valuta_; // the currency of the last amount begun
    std::vector<qsizetype> lengtes_;
    QByteArray tekst_; // the current element's text so far, as the file gives it
    qsizetype tekens_ = 0; // and its length in characters
    bool document_ = false;
    Afschrift* afschrift_ = nullptr;
    Post* post_ = nullptr;
    Transactie* tx_ = nullptr;
    qsizetype afschriftVan_ = 0, postVan_ = 0, txVan_ = 0;
    qsizetype postDiepte_ = 0, txDiepte_ = 0;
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
    // The document's read is most of the work: 90 percent of the bar.
    if (QString f = Camtlezer(gemerkt.isEmpty() ? bytes : gemerkt, voortgang, 90).lees(afschriften); !f.isEmpty())
        return fout(f);
    if (voortgang)
        voortgang(90);

    Inleesresultaat r;
    Eenmaal rekeningen(r.rekeningen), andere(r.andereRekeningen);
    Sommen sommen;
    bool eigenGevonden = false;
    bool beginGezien = false;
    int boekingNr = 0;
    for (std::size_t ai = 0; ai < afschriften.size(); ++ai) {
        const Afschrift& a = afschriften[ai];
        const QString rekening = IbanZonderSpaties(a.iban.isEmpty() ? a.rekening : a.iban);
        rekeningen.voegToe(rekening);
        if (!RekeningenGelijk(rekening, eigenRekening)) {
            boekingNr += int(a.posten.size());
            andere.voegToe(rekening);
            continue;
        }
        eigenGevonden = true;
        if (!GeldigeCamtRekening(rekening))
            r.ongeldigeRekening = rekening;
        // A statement of the account in another currency is left out, named. Without a
        // currency of its own, one its balances all share is the statement's.
        QString valuta = a.valuta;
        if (valuta.isEmpty() && !a.saldi.empty()
            && std::all_of(a.saldi.begin(), a.saldi.end(), [&](const Saldo& b) { return b.valuta == a.saldi.front().valuta; }))
            valuta = a.saldi.front().valuta;
        if (!InEuro(valuta)) {
            r.andereValuta << QStringLiteral("%1 (%2)").arg(a.id, valuta);
            boekingNr += int(a.posten.size());
            continue;
        }
        // The opening balance of the first statement (booked, else the previous closing one,
        // else an interim one), the closing one of the last; only balances in euros.
        std::optional<Currency> opening, closing;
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
            if (!opening && saldofout.isEmpty())
                opening = saldo(soort);
        if (saldofout.isEmpty())
            closing = saldo("CLBD");
        if (!saldofout.isEmpty())
            return fout(QStringLiteral("saldo: ") + saldofout);
        if (!beginGezien)
            r.beginsaldo = opening;
        beginGezien = true;
        r.eindsaldo = closing;
        // The statement's number, as MT940 gives it in :28C: to each of its lines.
        const QString nummer = !a.volgnummer.isEmpty() ? a.volgnummer : !a.elektronischNummer.isEmpty() ? a.elektronischNummer : a.id;
        Currency mutatie;
        for (const Post& p : a.posten) {
            ++boekingNr;
            // Only what the bank has booked; a pending entry comes again booked.
            if (!p.status.isEmpty() && p.status != u"BOOK")
                continue;
            if (!InEuro(p.valuta))
                return fout(Boeking(boekingNr, QStringLiteral("het bedrag staat in %1; alleen boekingen in euro worden "
                                                              "ingelezen.").arg(p.valuta)));
            const QString dc = AlsDC(p.dc);
            if (dc.isEmpty())
                return fout(Boeking(boekingNr, OnjuisteDC(p.dc)));
            QString wat;
            const auto totaal = StriktBedrag(p.bedrag, u".", wat);
            if (!totaal)
                return fout(Boeking(boekingNr, wat));
            const QString boek = AlsDatum(p.boekdatum);
            if (boek.isEmpty())
                return fout(Boeking(boekingNr, QStringLiteral("de boekdatum \"%1\" is geen geldige datum.").arg(p.boekdatum)));
            const QString val = p.valutadatum.isEmpty() ? boek : AlsDatum(p.valutadatum);
            if (val.isEmpty())
                return fout(Boeking(boekingNr, QStringLiteral("de valutadatum \"%1\" is geen geldige datum.").arg(p.valutadatum)));
            const Zijde zijde = dc == u"C" ? Zijde::Credit : Zijde::Debet;

            // The transactions of a batch are lines of their own when each has its amount in
            // euros and they add up to the entry (a transaction of the other side counted
            // against it); otherwise the entry is one line of its own amount.
            struct Deel {
                const Transactie* x;
                Currency bedrag;
                Zijde zijde;
            };
            std::vector<Deel> delen;
            bool optellen = p.transacties.size() > 1;
            Currency som;
            for (std::size_t i = 0; optellen && i < p.transacties.size(); ++i) {
                const Transactie& x = p.transacties[i];
                const QString txDc = x.dc.isEmpty() ? dc : AlsDC(x.dc);
                if (x.bedrag.isEmpty() || !InEuro(x.valuta) || txDc.isEmpty()) {
                    optellen = false;
                    break;
                }
                const auto b = StriktBedrag(x.bedrag, u".", wat);
                if (!b)
                    return fout(Boeking(boekingNr, wat));
                const auto nieuw = BedragSom(som, txDc == dc ? *b : -*b);
                if (!nieuw)
                    return fout(Boeking(boekingNr, TeGrootTotaalMelding));
                som = *nieuw;
                delen.push_back({&x, *b, txDc == u"C" ? Zijde::Credit : Zijde::Debet});
            }
            if (!optellen || som != *totaal) {
                delen.clear();
                delen.push_back({p.transacties.size() == 1 ? &p.transacties.front() : nullptr, *totaal, zijde});
            }
            for (const Deel& d : delen) {
                const auto nieuw = BedragSom(mutatie, d.zijde == Zijde::Credit ? d.bedrag : -d.bedrag);
                if (!nieuw || !sommen.tel(d.zijde, d.bedrag))
                    return fout(Boeking(boekingNr, TeGrootTotaalMelding));
                mutatie = *nieuw;
                if (r.regels.size() >= std::size_t(MaxAfschriftregels))
                    return fout(TeveelRegelsTekst());
                static const Transactie Geen;
                const Transactie& x = d.x ? *d.x : Geen;
                Afschriftregel t;
                t.nr = nummer;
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
                const QString eerste = IbanZonderSpaties(in ? x.debiteurIban : x.crediteurIban);
                const QString tweede = IbanZonderSpaties(in ? x.crediteurIban : x.debiteurIban);
                const bool eigenOfGeen = RekeningenGelijk(eerste, rekening) || (eerste.isEmpty() && !in);
                const bool debiteur = eigenOfGeen && !tweede.isEmpty() && !RekeningenGelijk(tweede, rekening) ? !in : in;
                t.tegenrekening = IbanZonderSpaties(debiteur ? x.debiteurIban : x.crediteurIban);
                t.naam = debiteur ? x.debiteur : x.crediteur;
                t.eindeTotEinde = x.eindeTotEinde == u"NOTPROVIDED" ? QString() : x.eindeTotEinde;
                t.referentie = x.referentie;
                t.omschrijving[0] = !x.omschrijving.isEmpty() ? x.omschrijving : !x.extra.isEmpty() ? x.extra : p.extra;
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
                t.rekening = rekening;
                t.afschrift = QStringLiteral("#%1").arg(ai + 1);
                t.tag = QString::number(boekingNr);
                r.regels.push_back(std::move(t));
            }
        }
        r.afschriften.push_back({a.id, opening, closing, mutatie});
    }
    // A document without statements holds no lines; statements of other accounts only refuse it.
    if (!eigenGevonden && !afschriften.empty()) {
        Inleesresultaat geweigerd;
        geweigerd.rekeningGeweigerd = true;
        geweigerd.rekeningen = r.rekeningen;
        return geweigerd;
    }
    if (voortgang)
        voortgang(100);
    return r;
}

} // namespace tv::banking
