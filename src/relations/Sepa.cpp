/*
 * Builds a SEPA credit transfer or direct debit file in memory, as UTF-8 XML. BouwSepa hands its
 * items by pointer to BouwSepaVan, which works in two passes: it first checks and groups all
 * items, then writes the header, a block per group and the transactions in it. Small helpers write
 * the recurring parts (party, account, agent) through Xml, which tracks the open elements, so each
 * start needs its matching end in nested order. The preparation uses the same id, remittance and
 * address rules, so what it checks agrees with what is written here.
 */
#include "relations/Sepa.h"

#include "common/SepaRegels.h"
#include "relations/ClieOp03.h"


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv::relations {

using common::SepaTekst;

namespace {

// The file as text, as QXmlStreamWriter would write it with its auto-formatting (an element a
// line, two blanks a level), built straight into the UTF-8 bytes of the file: a file of
// thousands of items is made in one buffer, without a device or a copy between. Texts are
// escaped.
class Xml {
public:
    explicit Xml(std::size_t ruimte)
    {
        // The array is sized up front and its unwritten tail is meaningless; n_, not uit_.size(),
        // says how much is file. d_ is a cached pointer into uit_ and must be fetched again after
        // each resize.
        uit_.resize(qsizetype(ruimte));
        d_ = uit_.data();
        schrijf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    }
    void writeStartElement(const char* naam, std::string_view attribuut = {})
    {
        // begin indents by the elements already open, so the name is pushed only afterwards;
        // pushed first, the tag would stand one level too deep. Only the pointer is kept: `naam`
        // has to outlive the element, as the string literals passed here do.
        begin(naam, attribuut);
        schrijf(">\n");
        open_.push_back(naam);
    }
    void writeEndElement()
    {
        // Popped before the indent is written, so that the end tag lines up with its start tag.
        // Calling this with no element open is not checked and would read an empty vector.
        const char* naam = open_.back();
        open_.pop_back();
        regel();
        schrijf("</");
        schrijf(naam);
        schrijf(">\n");
    }
    void writeTextElement(const char* naam, const QString& tekst, std::string_view attribuut = {})
    {
        // A text element opens and closes on one line and never enters open_, so it takes no
        // writeEndElement. An empty text still gives an element, an empty one; callers that must
        // not have that test first.
        begin(naam, attribuut);
        schrijf(">");
        const char16_t* t = reinterpret_cast<const char16_t*>(tekst.constData());
        const qsizetype n = tekst.size();
        // One reservation covers a text of plain ASCII, a byte a character. An entity takes more
        // ("&" becomes five bytes), which is why the default case asks for room again before it
        // stores a byte directly.
        ruimte(n);
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = t[i];
            switch (c) {
            case u'&': schrijf("&amp;"); break;
            case u'<': schrijf("&lt;"); break;
            case u'>': schrijf("&gt;"); break;
            default:
                if (c < 0x80) {
                    ruimte(1);
                    d_[n_++] = char(c);
                } else {
                    // Beyond ASCII (never after SepaTekst): the rest of the text as UTF-8.
                    const QByteArray rest = QStringView(tekst).sliced(i).toUtf8();
                    schrijf(rest.constData(), rest.size());
                    i = n;
                }
            }
        }
        schrijf("</");
        schrijf(naam);
        schrijf(">\n");
    }
    // The file, taken out of the writer.
    QByteArray klaar()
    {
        // Cuts off the unwritten tail; without this the file would end in leftover buffer bytes.
        // The buffer is moved out and d_ no longer belongs to the writer, so nothing may be
        // written after this call.
        uit_.resize(n_);
        return std::move(uit_);
    }

private:
    // Room for `extra` more bytes (the buffer doubles when it is full).
    void ruimte(qsizetype extra)
    {
        if (n_ + extra <= uit_.size())
            return;
        // Doubling keeps the number of copies low, and the maximum covers a single piece larger
        // than that: with 1000 bytes of which 990 are used, 20 more give 2000, but 3000 more give
        // 3990.
        uit_.resize(std::max(2 * uit_.size(), n_ + extra));
        d_ = uit_.data();
    }
    void schrijf(const char* t, qsizetype lengte)
    {
        ruimte(lengte);
        std::memcpy(d_ + n_, t, std::size_t(lengte));
        n_ += lengte;
    }
    void schrijf(const char* t) { schrijf(t, qsizetype(std::strlen(t))); }
    void regel()
    {
        const qsizetype n = qsizetype(2 * open_.size());
        ruimte(n);
        std::memset(d_ + n_, ' ', std::size_t(n));
        n_ += n;
    }
    void begin(const char* naam, std::string_view attribuut)
    {
        regel();
        schrijf("<");
        schrijf(naam);
        // The attribute goes out as it stands, name, quotes and all, without escaping; the caller
        // passes finished text such as Ccy="EUR".
        if (!attribuut.empty()) {
            schrijf(" ");
            schrijf(attribuut.data(), qsizetype(attribuut.size()));
        }
    }

    QByteArray uit_; // its first n_ bytes written
    char* d_ = nullptr;
    qsizetype n_ = 0;
    std::vector<const char*> open_;
};

QString isoDatum(const QString& jjjjmmdd)
{
    // Cuts by position, "20251103" to "2025-11-03", and checks nothing: the caller must supply
    // eight digits.
    return jjjjmmdd.left(4) + u'-' + jjjjmmdd.mid(4, 2) + u'-' + jjjjmmdd.mid(6, 2);
}

// The agent of an account: its BIC, or the word that none is given.
void agent(Xml& x, const char* naam, const QString& bic)
{
    x.writeStartElement(naam);
    x.writeStartElement("FinInstnId");
    const QString b = common::BicZonderSpaties(bic);
    if (!b.isEmpty()) {
        x.writeTextElement("BICFI", b);
    } else {
        x.writeStartElement("Othr");
        x.writeTextElement("Id", QStringLiteral("NOTPROVIDED"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
}

// An element with its text, left out when the text is empty.
void tekstElement(Xml& x, const char* naam, const QString& tekst)
{
    if (!tekst.isEmpty())
        x.writeTextElement(naam, tekst);
}

// A party: its name as the file carries it (SepaTekst of 70) and, when it is whole, its
// structured postal address.
void partij(Xml& x, const char* naam, const QString& tekst, const SepaAdres& adres = {})
{
    x.writeStartElement(naam);
    x.writeTextElement("Nm", tekst);
    // `tekst` is written as given, so it must already have been through SepaTekst. With the
    // default address this test fails and only the name is written, as for the initiating party.
    if (adres.volledig()) {
        x.writeStartElement("PstlAdr");
        tekstElement(x, "StrtNm", SepaTekst(adres.straat, 70));
        tekstElement(x, "BldgNb", SepaTekst(adres.huisnummer, 16));
        tekstElement(x, "PstCd", SepaTekst(adres.postcode, 16));
        // Town and country need no test for empty, since volledig() has just established both;
        // street, number and postcode may be missing and are then left out.
        x.writeTextElement("TwnNm", SepaTekst(adres.plaats, 35));
        x.writeTextElement("Ctry", adres.land.trimmed().toUpper());
        x.writeEndElement();
    }
    x.writeEndElement();
}

// An IBAN as the file carries it: without blanks, in capitals.
QString SepaIban(const QString& iban)
{
    QString i = iban;
    i.remove(u' ');
    return i.toUpper();
}

void rekening(Xml& x, const char* naam, const QString& iban)
{
    x.writeStartElement(naam);
    x.writeStartElement("Id");
    x.writeTextElement("IBAN", SepaIban(iban));
    x.writeEndElement();
    x.writeEndElement();
}

} // namespace

bool SepaAdres::volledig() const
{
    // Tests the town after the same conversion that partij applies, so a town without a single
    // character the file can carry counts as missing instead of giving an empty TwnNm. Of the
    // country only the length is tested.
    return !SepaTekst(plaats, 35).isEmpty() && land.trimmed().size() == 2;
}

QString SepaEindId(const QString& relnr, const QString& faktuurnr, std::optional<std::int64_t> rij)
{
    const QString id = relnr.trimmed() + u'/' + faktuurnr.trimmed();
    if (!rij)
        return common::SepaId(id, 35);
    // The row suffix is added after the cut, so a long number can never push it off: row 1234
    // gives "-1234", five characters, which leaves 30 for relation and invoice number and 35 in
    // all.
    const QString eigen = u'-' + QString::number(*rij);
    return common::SepaId(id, 35 - int(eigen.size())) + eigen;
}

QString SepaOmschrijving(const SepaPost& p) { return p.faktuurnr.trimmed() + u' ' + p.omschrijving; }

QString SepaBedrag(std::int64_t centen)
{
    // Whole-number arithmetic, so nothing is rounded: 123450 gives "1234.50" and 5 gives "0.05".
    // The amount must not be negative, because the remainder would carry a minus sign of its own;
    // BouwSepaVan refuses such items beforehand.
    char t[32];
    const int n = std::snprintf(t, sizeof t, "%lld.%02lld", static_cast<long long>(centen / 100),
                                static_cast<long long>(centen % 100));
    return QString::fromLatin1(t, n);
}

std::optional<QByteArray> BouwSepa(SepaSoort soort, const SepaOpdrachtgever& van, const std::vector<SepaPost>& posten,
                                   const QDateTime& aangemaakt, const QString& berichtId)
{
    // The pointers refer to the caller's items, which are not copied and only need to last for
    // this call.
    std::vector<const SepaPost*> p;
    p.reserve(posten.size());
    for (const SepaPost& e : posten)
        p.push_back(&e);
    return BouwSepaVan(soort, van, p, aangemaakt, berichtId);
}

std::optional<QByteArray> BouwSepaVan(SepaSoort soort, const SepaOpdrachtgever& van, const std::vector<const SepaPost*>& posten,
                                   const QDateTime& aangemaakt, const QString& berichtId,
                                   std::vector<SepaBatchpost>* transacties)
{
    // Mandate, IBAN, dates and sequence type are not checked here; BereidSepaVoor leaves out the
    // items that lack a usable IBAN, mandate or id. A refusal comes in the first pass, before
    // anything is written, so `transacties` is then untouched; otherwise it is appended to, not
    // cleared.
    const bool incasso = soort == SepaSoort::Incasso;
    if (posten.empty())
        return std::nullopt; // a file holds at least one transaction
    // The groups of the payment information blocks, in date (and sequence type) order, each
    // with its items in the batch's order.
    // Each item with its name as the file carries it.
    struct Item {
        const SepaPost* p;
        QString naam;
    };
    // The key sorts as text, which for "yyyymmdd" is date order. Items dated 20251105, 20251103
    // and 20251105 thus give block 1 with the second item and block 2 with the first and third, so
    // the file's order can differ from the batch's.
    std::map<std::pair<QString, QString>, std::vector<Item>> groepen;
    std::int64_t totaal = 0;
    // The items of one relation follow one another: its name is put in the set once.
    const QString* vorigeNaam = nullptr;
    QString vorigeTekst;
    for (const SepaPost* pp : posten) {
        const SepaPost& p = *pp;
        const std::int64_t c = ClieopCenten(p.bedrag);
        if (c <= 0 || c > SepaMaxCenten)
            return std::nullopt;
        // Compares the names themselves, so a batch in which relations alternate is still right,
        // merely converted more often. vorigeNaam points into the caller's item, which stays in
        // place during the call.
        if (!vorigeNaam || p.naam != *vorigeNaam)
            vorigeTekst = SepaTekst(p.naam, 70);
        vorigeNaam = &p.naam;
        QString naam = vorigeTekst;
        if (naam.isEmpty())
            return std::nullopt; // the schema takes no empty name
        // Tested by subtraction before adding, as the addition itself could overflow; c is
        // positive here, so the subtraction cannot.
        if (totaal > std::numeric_limits<std::int64_t>::max() - c)
            return std::nullopt;
        totaal += c;
        groepen[{p.datum, incasso ? p.volgorde : QString()}].push_back({&p, std::move(naam)});
    }
    const QString eigenNaam = SepaTekst(van.naam, 70);

    // About 600 bytes an item (more for an address), the headers besides.
    Xml x(2048 + posten.size() * 700);
    const std::string naamruimte = "xmlns=\"" + (incasso ? SepaNaamruimte008 : SepaNaamruimte001).toStdString() + '"';
    x.writeStartElement("Document", naamruimte);
    x.writeStartElement(incasso ? "CstmrDrctDbtInitn" : "CstmrCdtTrfInitn");

    x.writeStartElement("GrpHdr");
    const QString msgId = common::SepaId(berichtId, 35);
    x.writeTextElement("MsgId", msgId);
    x.writeTextElement("CreDtTm", aangemaakt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    // The batch's own size is right because one refused item refuses the whole file: none is
    // skipped on the way.
    x.writeTextElement("NbOfTxs", QString::number(posten.size()));
    x.writeTextElement("CtrlSum", SepaBedrag(totaal));
    partij(x, "InitgPty", eigenNaam);
    x.writeEndElement();

    int blok = 0;
    for (const auto& [sleutel, groep] : groepen) {
        std::int64_t som = 0;
        // Cannot overflow, being part of the total checked above, and uses the same conversion to
        // cents, so the blocks' sums add up to the header's CtrlSum.
        for (const Item& i : groep)
            som += ClieopCenten(i.p->bedrag);
        x.writeStartElement("PmtInf");
        // 31 characters and "-001" make the 35 an identifier may have. The message id of
        // ExporteerSepa has 34 ("TV" and 32 hexadecimal digits), so its last three are dropped in
        // the block ids; the counter keeps the blocks apart.
        const QString pmtInfId = common::SepaId(msgId, 31) + QStringLiteral("-%1").arg(++blok, 3, 10, QLatin1Char('0'));
        x.writeTextElement("PmtInfId", pmtInfId);
        x.writeTextElement("PmtMtd", incasso ? QStringLiteral("DD") : QStringLiteral("TRF"));
        x.writeTextElement("NbOfTxs", QString::number(groep.size()));
        x.writeTextElement("CtrlSum", SepaBedrag(som));
        x.writeStartElement("PmtTpInf");
        x.writeStartElement("SvcLvl");
        x.writeTextElement("Cd", QStringLiteral("SEPA"));
        x.writeEndElement();
        if (incasso) {
            x.writeStartElement("LclInstrm");
            x.writeTextElement("Cd", QStringLiteral("CORE"));
            x.writeEndElement();
            // The sequence type is stated once for the whole block, which is why it is part of the
            // grouping key.
            x.writeTextElement("SeqTp", sleutel.second);
        }
        x.writeEndElement();
        if (incasso) {
            // The schema fixes the order of the elements, so these calls cannot be rearranged
            // freely. The two kinds differ in form as well: a collection date is plain text, an
            // execution date sits in a Dt element.
            x.writeTextElement("ReqdColltnDt", isoDatum(sleutel.first));
            partij(x, "Cdtr", eigenNaam, van.adres);
            rekening(x, "CdtrAcct", van.iban);
            agent(x, "CdtrAgt", van.bic);
        } else {
            x.writeStartElement("ReqdExctnDt");
            x.writeTextElement("Dt", isoDatum(sleutel.first));
            x.writeEndElement();
            partij(x, "Dbtr", eigenNaam, van.adres);
            rekening(x, "DbtrAcct", van.iban);
            agent(x, "DbtrAgt", van.bic);
        }
        x.writeTextElement("ChrgBr", QStringLiteral("SLEV"));
        if (incasso) {
            x.writeStartElement("CdtrSchmeId");
            x.writeStartElement("Id");
            x.writeStartElement("PrvtId");
            x.writeStartElement("Othr");
            x.writeTextElement("Id", common::IncassantIdZonderSpaties(van.incassantId));
            x.writeStartElement("SchmeNm");
            x.writeTextElement("Prtry", QStringLiteral("SEPA"));
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
        }
        for (const Item& item : groep) {
            const SepaPost* p = item.p;
            x.writeStartElement(incasso ? "DrctDbtTxInf" : "CdtTrfTxInf");
            x.writeStartElement("PmtId");
            // The preparation normally sets the id, with the row where the number alone is not
            // unique. The fallback knows no row, so two items with the same relation and invoice
            // number would share an id.
            const QString eindId = p->eindId.isEmpty() ? SepaEindId(p->relnr, p->faktuurnr) : common::SepaId(p->eindId, 35);
            x.writeTextElement("EndToEndId", eindId);
            x.writeEndElement();
            const QString bedrag = SepaBedrag(ClieopCenten(p->bedrag));
            if (incasso) {
                x.writeTextElement("InstdAmt", bedrag, "Ccy=\"EUR\"");
                x.writeStartElement("DrctDbtTx");
                x.writeStartElement("MndtRltdInf");
                x.writeTextElement("MndtId", common::SepaId(p->mandaatId, 35));
                x.writeTextElement("DtOfSgntr", isoDatum(p->mandaatDatum));
                x.writeEndElement();
                x.writeEndElement();
                agent(x, "DbtrAgt", p->bic);
                partij(x, "Dbtr", item.naam, p->adres);
                rekening(x, "DbtrAcct", p->iban);
            } else {
                x.writeStartElement("Amt");
                x.writeTextElement("InstdAmt", bedrag, "Ccy=\"EUR\"");
                x.writeEndElement();
                // A transfer may leave out the creditor's agent, so it is written only with a BIC;
                // the debtor's agent of a collection is required and falls back to NOTPROVIDED.
                if (!common::BicZonderSpaties(p->bic).isEmpty())
                    agent(x, "CdtrAgt", p->bic);
                partij(x, "Cdtr", item.naam, p->adres);
                rekening(x, "CdtrAcct", p->iban);
            }
            // The remittance text only when there is one: the schema takes no empty one.
            const QString ustrd = SepaTekst(SepaOmschrijving(*p), 140);
            if (!ustrd.isEmpty()) {
                x.writeStartElement("RmtInf");
                x.writeTextElement("Ustrd", ustrd);
                x.writeEndElement();
            }
            x.writeEndElement();
            if (transacties)
                transacties->push_back({pmtInfId, incasso ? QStringLiteral("C") : QStringLiteral("D"), eindId,
                                        Currency::fromCents(ClieopCenten(p->bedrag)), SepaIban(p->iban), item.naam,
                                        ustrd});
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    return x.klaar();
}

} // namespace tv::relations
