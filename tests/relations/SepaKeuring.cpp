/*
 * Checks a SEPA file in two independent ways. KeurSepa validates the bytes against the schema,
 * reads them into a tree of SepaKnoop, and flattens that tree into transactions while it recounts
 * the totals and checks the identifiers. SepaUitBoek derives from the database what the same items
 * should look like, and VergelijkMetBoek matches both sides on the end-to-end id. Most differences
 * are recorded as test failures without stopping, so one run can show several. The transactions
 * point into the tree, so they are valid only as long as the SepaBestand that owns it.
 */
#include "relations/SepaKeuring.h"

#include "common/SepaRegels.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/Buitenbestanden.h"
#include "support/LeesBestand.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QXmlStreamReader>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <set>

namespace tv::test {

// ---- the tree

std::vector<const SepaKnoop*> SepaKnoop::alle(const QString& n) const
{
    // Looks at direct children only and keeps their order in the file. The pointers stay owned by
    // this element.
    std::vector<const SepaKnoop*> l;
    for (const auto& k : kinderen)
        if (k->naam == n)
            l.push_back(k.get());
    return l;
}

// Walks down one level per part of the path. A name that occurs twice gives null just like a
// missing one, so an ambiguous path never silently yields the first match.
const SepaKnoop* SepaKnoop::pad(const QString& p) const
{
    const SepaKnoop* k = this;
    for (const QString& deel : p.split(u'/')) {
        const auto l = k->alle(deel);
        if (l.size() != 1)
            return nullptr;
        k = l[0];
    }
    return k;
}

// The marker keeps a missing element apart from an empty one, which gives an empty string, and it
// shows up in the message of a failed comparison.
QString SepaKnoop::waarde(const QString& p) const
{
    const SepaKnoop* k = pad(p);
    return k ? k->tekst : QStringLiteral("<ontbreekt>");
}

// Goes depth first: the element's own text comes before that of its children.
void SepaKnoop::teksten(QStringList& uit) const
{
    if (!tekst.isEmpty())
        uit << tekst;
    for (const auto& k : kinderen)
        k->teksten(uit);
}

std::unique_ptr<SepaKnoop> LeesSepa(const QByteArray& bestand, QString* fout)
{
    QXmlStreamReader r(bestand);
    auto wortel = std::make_unique<SepaKnoop>();
    // The open elements, innermost last. The empty root stays at the bottom, so back() is valid
    // for the first element too; the reader reports an unmatched end tag as an error instead of an
    // end element.
    std::vector<SepaKnoop*> stapel{wortel.get()};
    while (!r.atEnd()) {
        r.readNext();
        // A document that declares no encoding gives an empty string here and is therefore
        // reported as well.
        if (r.isStartDocument() && r.documentEncoding().toString().compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
            *fout = QStringLiteral("encoding ") + r.documentEncoding().toString();
        if (r.isStartElement()) {
            auto k = std::make_unique<SepaKnoop>();
            k->naam = r.name().toString();
            k->naamruimte = r.namespaceUri().toString();
            for (const auto& a : r.attributes())
                k->attributen[a.name().toString()] = a.value().toString();
            // The raw pointer is taken before the move; the element stays at the same address once
            // its parent owns it.
            SepaKnoop* p = k.get();
            stapel.back()->kinderen.push_back(std::move(k));
            stapel.push_back(p);
        } else if (r.isEndElement()) {
            stapel.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Appended, because the reader may deliver one text in several pieces, for instance
            // around a CDATA section. Whitespace between the elements is left out.
            stapel.back()->tekst += r.text().toString();
        }
    }
    // Replaces an earlier remark on the encoding. What was read up to the error is still returned.
    if (r.hasError())
        *fout = r.errorString();
    return wortel;
}

// ---- the schemas

namespace {

// Owns a parsed schema and frees it once, hence no copying. When parsing failed, schema is null
// and fout tells why.
struct Schema {
    Schema() = default;
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;
    ~Schema()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
    xmlSchemaPtr schema = nullptr;
    QString fout;
};

// Callback for libxml2, used both for parsing a schema and for validating; lijst must point to a
// QStringList that outlives the call.
void verzamel(void* lijst, xmlErrorPtr e)
{
    if (e && e->message)
        static_cast<QStringList*>(lijst)->append(QStringLiteral("line %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed()));
}

// The schema of the file's message, parsed once per program.
const Schema* SchemaVan(const QString& map, const QString& naam)
{
    static std::map<QString, Schema> schemas;
    // try_emplace builds the entry in place, as Schema cannot be copied. Entries of a std::map do
    // not move, so the returned pointer stays valid when another schema is added. A failed parse
    // is kept too and not tried again.
    auto [it, nieuw] = schemas.try_emplace(naam);
    if (nieuw) {
        const QByteArray pad = QFile::encodeName(QDir(map).filePath(naam + QStringLiteral(".xsd")));
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(pad.constData());
        QStringList fouten;
        xmlSchemaSetParserStructuredErrors(p, verzamel, &fouten);
        it->second.schema = p ? xmlSchemaParse(p) : nullptr;
        if (p)
            xmlSchemaFreeParserCtxt(p);
        if (!it->second.schema)
            it->second.fout = QStringLiteral("the schema %1 cannot be read: %2").arg(QString::fromLocal8Bit(pad), fouten.join(QStringLiteral("; ")));
    }
    return &it->second;
}

// An empty list means valid. Every other outcome, including an unreadable schema or a file that is
// not XML, gives at least one line.
std::optional<QStringList> valideer(const QString& map, const QByteArray& bestand)
{
    QString naam;
    // Searches the raw bytes, so the message type is known before the file is parsed.
    if (bestand.contains("urn:iso:std:iso:20022:tech:xsd:pain.001.001.09"))
        naam = QStringLiteral("pain.001.001.09");
    else if (bestand.contains("urn:iso:std:iso:20022:tech:xsd:pain.008.001.08"))
        naam = QStringLiteral("pain.008.001.08");
    else
        return QStringList{QStringLiteral("the file names neither pain.001.001.09 nor pain.008.001.08")};
    const Schema* s = SchemaVan(map, naam);
    if (!s->schema)
        return QStringList{s->fout};
    QStringList fouten;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(bestand.constData(), int(bestand.size()), "sepa.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringList{QStringLiteral("the file is no well-formed XML")};
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s->schema);
    xmlSchemaSetValidStructuredErrors(v, verzamel, &fouten);
    const int uitslag = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // A nonzero result without a collected message must not look like a valid file.
    if (uitslag != 0 && fouten.isEmpty())
        fouten << QStringLiteral("invalid (%1)").arg(uitslag);
    return fouten;
}

const QString SchemaMap = QStringLiteral("bank/xsd");

// "2025-06-30" becomes "20250630". The marker for a missing element holds no hyphen and comes
// through unchanged.
QString isoNaarOpslag(const QString& iso) { return QString(iso).remove(u'-'); }

// "12.50" gives 1250. Exactly two decimals are required, because without the dot "12.5" would turn
// into 125.
std::int64_t centen(const QString& bedrag)
{
    static const QRegularExpression vorm(QStringLiteral("^[0-9]{1,9}\\.[0-9]{2}$"));
    EXPECT_TRUE(vorm.match(bedrag).hasMatch()) << bedrag.toStdString();
    return QString(bedrag).remove(u'.').toLongLong();
}

// The reverse of centen: 1250 gives "12.50" and 5 gives "0.05". Totals are compared as text, so
// the padding matters.
QString som(std::int64_t c) { return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')); }

} // namespace

// Nothing means that the schemas are not there, which differs from an empty list, a valid file.
std::optional<QStringList> SepaSchemaFouten(const QByteArray& bestand)
{
    const auto map = BuitenFixtures(SchemaMap);
    if (!map)
        return std::nullopt;
    return valideer(*map, bestand);
}

// The skip is raised inside a lambda because the macro returns from the function it stands in.
// That ends only the lambda, and the checks below still run.
SepaBestand KeurSepa(const QByteArray& bestand)
{
    SepaBestand uit;
    // The schema: the rule of the outside test data when it is not there.
    if (const auto fouten = SepaSchemaFouten(bestand)) {
        EXPECT_TRUE(fouten->isEmpty()) << fouten->join(u'\n').toStdString() << "\n" << bestand.toStdString();
    } else if (OnderCi()) {
        ADD_FAILURE() << qPrintable(BuitenFixturesOntbreken(SchemaMap));
    } else {
        // The rest of the test runs; the test is reported skipped for the schema it lacks.
        [] { GTEST_SKIP_(qPrintable(BuitenFixturesOntbreken(SchemaMap))); }();
    }

    QString fout;
    uit.wortel = LeesSepa(bestand, &fout);
    EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
    // The reader puts Document under an empty root, so the path starts there.
    const SepaKnoop* doc = uit.wortel->pad(QStringLiteral("Document"));
    if (!doc) {
        ADD_FAILURE() << "no Document";
        return uit;
    }
    const SepaKnoop* bericht = doc->pad(QStringLiteral("CstmrCdtTrfInitn"));
    if (!bericht) {
        bericht = doc->pad(QStringLiteral("CstmrDrctDbtInitn"));
        uit.incasso = true;
    }
    if (!bericht) {
        ADD_FAILURE() << "no initiation message";
        return uit;
    }
    const bool dd = uit.incasso;
    uit.berichtId = bericht->waarde(QStringLiteral("GrpHdr/MsgId"));
    // The counterparty is the debtor in a collection and the creditor in a payment. The element
    // names for name, account, bank and address are all built from this prefix.
    const QString ander = dd ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
    std::int64_t totaal = 0;
    for (const SepaKnoop* b : bericht->alle(QStringLiteral("PmtInf"))) {
        uit.blokIds.push_back(b->waarde(QStringLiteral("PmtInfId")));
        // A payment holds its date one level deeper, in Dt, than a collection does.
        const QString datum = isoNaarOpslag(dd ? b->waarde(QStringLiteral("ReqdColltnDt")) : b->waarde(QStringLiteral("ReqdExctnDt/Dt")));
        const QString volgorde = dd ? b->waarde(QStringLiteral("PmtTpInf/SeqTp")) : QString();
        std::int64_t blok = 0;
        const auto items = b->alle(dd ? QStringLiteral("DrctDbtTxInf") : QStringLiteral("CdtTrfTxInf"));
        for (const SepaKnoop* t : items) {
            SepaTransactie x;
            x.knoop = t;
            x.eindId = t->waarde(QStringLiteral("PmtId/EndToEndId"));
            const SepaKnoop* bedrag = t->pad(dd ? QStringLiteral("InstdAmt") : QStringLiteral("Amt/InstdAmt"));
            // Without an amount the transaction counts as 0 cents and the reading goes on; the
            // totals then normally differ as well.
            EXPECT_TRUE(bedrag) << x.eindId.toStdString();
            if (bedrag) {
                EXPECT_EQ(bedrag->attributen.count(QStringLiteral("Ccy")) ? bedrag->attributen.at(QStringLiteral("Ccy")) : QString(),
                          QStringLiteral("EUR"));
                x.centen = centen(bedrag->tekst);
            }
            x.naam = t->waarde(ander + QStringLiteral("/Nm"));
            x.iban = t->waarde(ander + QStringLiteral("Acct/Id/IBAN"));
            if (const SepaKnoop* bic = t->pad(ander + QStringLiteral("Agt/FinInstnId/BICFI")))
                x.bic = bic->tekst;
            if (const SepaKnoop* land = t->pad(ander + QStringLiteral("/PstlAdr/Ctry")))
                x.land = land->tekst;
            x.datum = datum;
            x.volgorde = volgorde;
            if (dd)
                x.mandaat = t->waarde(QStringLiteral("DrctDbtTx/MndtRltdInf/MndtId"));
            if (const SepaKnoop* u = t->pad(QStringLiteral("RmtInf/Ustrd")))
                x.ustrd = u->tekst;
            blok += x.centen;
            uit.transacties.push_back(std::move(x));
        }
        // Count and sum are checked per block first and over the whole message after the loop, so
        // a failure shows at which level the totals go wrong.
        EXPECT_EQ(b->waarde(QStringLiteral("NbOfTxs")), QString::number(items.size()));
        EXPECT_EQ(b->waarde(QStringLiteral("CtrlSum")), som(blok));
        totaal += blok;
    }
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/NbOfTxs")), QString::number(uit.transacties.size()));
    EXPECT_EQ(bericht->waarde(QStringLiteral("GrpHdr/CtrlSum")), som(totaal));

    // The identifiers by the rules: the SEPA set, no "/" at either end, no "//"; the message,
    // every block and every transaction its own.
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9?:().,'+\\-]([A-Za-z0-9/?:().,'+\\- ]{0,33}[A-Za-z0-9?:().,'+\\-])?$"));
    // Starts with the message id, so a block that repeats it fails on the insert. The pattern
    // allows 1 to 35 characters: one at each end and up to 33 between them.
    std::set<QString> ids{uit.berichtId};
    EXPECT_TRUE(id.match(uit.berichtId).hasMatch()) << uit.berichtId.toStdString();
    for (const QString& b : uit.blokIds) {
        EXPECT_TRUE(id.match(b).hasMatch() && !b.contains(QStringLiteral("//"))) << b.toStdString();
        EXPECT_TRUE(ids.insert(b).second) << b.toStdString();
    }
    // A set of its own: an end-to-end id must be unique among the transactions but may equal a
    // message or block id.
    std::set<QString> eindIds;
    for (const SepaTransactie& t : uit.transacties) {
        EXPECT_TRUE(id.match(t.eindId).hasMatch() && !t.eindId.contains(QStringLiteral("//"))) << t.eindId.toStdString();
        EXPECT_TRUE(eindIds.insert(t.eindId).second) << t.eindId.toStdString();
    }
    return uit;
}

SepaBestand KeurSepaBestand(const QString& pad)
{
    EXPECT_TRUE(QFileInfo(pad).isFile()) << pad.toStdString();
    return KeurSepa(leesBestand(pad));
}

// ---- the book

namespace {

// A person's stored name "Berg/van der" as "van der Berg": only when what follows the "/" is
// a prefix in the house style (words in lower case); any other name as it is stored.
QString bankNaam(const QString& opgeslagen)
{
    const QString t = opgeslagen.trimmed();
    const qsizetype p = t.indexOf(u'/');
    if (p < 0)
        return t;
    const QString na = t.mid(p + 1).trimmed();
    static const QRegularExpression voorvoegsel(QStringLiteral("^['a-z][a-z']*( ['a-z][a-z']*)*$"));
    if (!voorvoegsel.match(na).hasMatch())
        return t;
    return na + u' ' + t.left(p).trimmed();
}

} // namespace

std::vector<SepaVerwacht> SepaUitBoek(db::Database& db, const std::vector<std::int64_t>& rijen, const QString& datum,
                                      bool incasso)
{
    // One expectation per row, in the order of rijen.
    std::vector<SepaVerwacht> uit;
    for (std::int64_t r : rijen) {
        // Missing amounts count as zero. The last column counts the items of the relation with the
        // same invoice number, this one included, so more than 1 means a duplicate.
        auto q = db.query(QStringLiteral(
                              "SELECT o.relnr, o.Faktuurnr, IFNULL(o.Faktuurbedrag, 0) - IFNULL(o.bedragbetaald, 0),"
                              " o.Faktuurdatum, r.bedrijfsnaam, r.BankNr, r.PostbankNr, r.BetaalDagen,"
                              " (SELECT COUNT(*) FROM OpenstaandePosten d WHERE d.relnr = o.relnr AND d.Faktuurnr = o.Faktuurnr)"
                              " FROM OpenstaandePosten o JOIN RelatieGegevens r ON r.relnr = o.relnr WHERE o.rowid = ?"),
                          {db::Value(r)});
        EXPECT_TRUE(q.next()) << "row " << r;
        SepaVerwacht v;
        v.rowid = r;
        const QString relnr = q.value(0).toString().trimmed();
        const QString faktuur = q.value(1).toString();
        // The id by the rules: no "/" at an end and none doubled.
        QString id = relnr + u'/' + faktuur.trimmed();
        // A loop, since one pass turns "///" into "//" and not into "/".
        while (id.contains(QStringLiteral("//")))
            id.replace(QStringLiteral("//"), QStringLiteral("/"));
        // With an empty invoice number "1000/" becomes "1000".
        while (id.endsWith(u'/'))
            id.chop(1);
        // Another item of the relation with that number, or a number the id does not hold as
        // it is stored (another number may give that id): the row makes it its own.
        if (q.integer(8) > 1 || (!faktuur.isEmpty() && id != relnr + u'/' + faktuur))
            id = id.left(34 - QString::number(r).size()) + u'-' + QString::number(r);
        v.eindId = id;
        // The raw value has four decimals: 12,50 is 125000, and divided by 100 that is 1250 cents.
        // Rounding to two decimals comes first, so the division drops nothing.
        v.centen = q.currency(2).roundedHalfAwayFromZero(2).raw() / 100;
        v.naam = common::SepaTekst(bankNaam(q.value(4).toString()), 70);
        const QString bank = q.value(5).toString().trimmed();
        // PostbankNr is used only when BankNr is blank. Spaces go and letters become capitals, so
        // the way an account was typed does not matter.
        QString iban = bank.isEmpty() ? q.value(6).toString() : bank;
        v.iban = iban.remove(u' ').toUpper();
        v.datum = datum;
        if (!incasso) {
            const QDate f = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyyMMdd"));
            const QString verval = f.isValid() ? f.addDays(q.integer(7)).toString(QStringLiteral("yyyyMMdd")) : QString();
            // In the form yyyyMMdd the order of the text is the order of the dates. An invoice of
            // 20250501 with 30 days falls due on 20250531, which replaces a datum of 20250515. An
            // unreadable invoice date gives an empty string, which is never later, so datum stays.
            if (verval > datum)
                v.datum = verval;
        }
        uit.push_back(std::move(v));
    }
    return uit;
}

void VergelijkMetBoek(const SepaBestand& bestand, const std::vector<SepaVerwacht>& verwacht)
{
    // With equal counts and every expected id found exactly once, there is no room for an extra
    // transaction, provided the expected ids differ from each other.
    EXPECT_EQ(bestand.transacties.size(), verwacht.size());
    for (const SepaVerwacht& v : verwacht) {
        SCOPED_TRACE("item " + v.eindId.toStdString());
        const SepaTransactie* t = nullptr;
        int keer = 0;
        for (const SepaTransactie& x : bestand.transacties)
            if (x.eindId == v.eindId) {
                t = &x;
                ++keer;
            }
        // An ASSERT, because t is null when the id was not found. It leaves the method, so the
        // remaining items are not compared.
        ASSERT_EQ(keer, 1);
        EXPECT_EQ(t->centen, v.centen);
        EXPECT_EQ(t->naam, v.naam);
        EXPECT_EQ(t->iban, v.iban);
        EXPECT_EQ(t->datum, v.datum);
    }
}

} // namespace tv::test
