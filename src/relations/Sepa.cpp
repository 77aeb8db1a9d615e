#include "relations/Sepa.h"

#include "common/SepaRegels.h"
#include "relations/ClieOp03.h"

#include <QtCore/QXmlStreamWriter>

#include <limits>
#include <map>
#include <utility>

namespace tv::relations {

using common::SepaTekst;

namespace {

QString isoDatum(const QString& jjjjmmdd)
{
    return jjjjmmdd.left(4) + u'-' + jjjjmmdd.mid(4, 2) + u'-' + jjjjmmdd.mid(6, 2);
}

// The agent of an account: its BIC, or the word that none is given.
void agent(QXmlStreamWriter& x, const char* naam, const QString& bic)
{
    x.writeStartElement(QLatin1String(naam));
    x.writeStartElement(QStringLiteral("FinInstnId"));
    const QString b = common::BicZonderSpaties(bic);
    if (!b.isEmpty()) {
        x.writeTextElement(QStringLiteral("BICFI"), b);
    } else {
        x.writeStartElement(QStringLiteral("Othr"));
        x.writeTextElement(QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
}

// An element with its text, left out when the text is empty.
void tekstElement(QXmlStreamWriter& x, const char* naam, const QString& tekst)
{
    if (!tekst.isEmpty())
        x.writeTextElement(QLatin1String(naam), tekst);
}

// A party: its name and, when it is whole, its structured postal address.
void partij(QXmlStreamWriter& x, const char* naam, const QString& tekst, const SepaAdres& adres = {})
{
    x.writeStartElement(QLatin1String(naam));
    x.writeTextElement(QStringLiteral("Nm"), SepaTekst(tekst, 70));
    if (adres.volledig()) {
        x.writeStartElement(QStringLiteral("PstlAdr"));
        tekstElement(x, "StrtNm", SepaTekst(adres.straat, 70));
        tekstElement(x, "BldgNb", SepaTekst(adres.huisnummer, 16));
        tekstElement(x, "PstCd", SepaTekst(adres.postcode, 16));
        x.writeTextElement(QStringLiteral("TwnNm"), SepaTekst(adres.plaats, 35));
        x.writeTextElement(QStringLiteral("Ctry"), adres.land.trimmed().toUpper());
        x.writeEndElement();
    }
    x.writeEndElement();
}

void rekening(QXmlStreamWriter& x, const char* naam, const QString& iban)
{
    x.writeStartElement(QLatin1String(naam));
    x.writeStartElement(QStringLiteral("Id"));
    QString i = iban;
    i.remove(u' ');
    x.writeTextElement(QStringLiteral("IBAN"), i.toUpper());
    x.writeEndElement();
    x.writeEndElement();
}

} // namespace

bool SepaAdres::volledig() const
{
    return !SepaTekst(plaats, 35).isEmpty() && land.trimmed().size() == 2;
}

QString SepaEindId(const QString& relnr, const QString& faktuurnr, std::optional<std::int64_t> rij)
{
    const QString id = relnr.trimmed() + u'/' + faktuurnr.trimmed();
    if (!rij)
        return common::SepaId(id, 35);
    const QString eigen = u'-' + QString::number(*rij);
    return common::SepaId(id, 35 - int(eigen.size())) + eigen;
}

QString SepaBedrag(std::int64_t centen)
{
    return QStringLiteral("%1.%2").arg(centen / 100).arg(centen % 100, 2, 10, QLatin1Char('0'));
}

std::optional<QByteArray> BouwSepa(SepaSoort soort, const SepaOpdrachtgever& van, const std::vector<SepaPost>& posten,
                                   const QDateTime& aangemaakt, const QString& berichtId)
{
    const bool incasso = soort == SepaSoort::Incasso;
    if (posten.empty())
        return std::nullopt; // a file holds at least one transaction
    // The groups of the payment information blocks, in date (and sequence type) order, each
    // with its items in the batch's order.
    std::map<std::pair<QString, QString>, std::vector<const SepaPost*>> groepen;
    std::int64_t totaal = 0;
    for (const SepaPost& p : posten) {
        const std::int64_t c = ClieopCenten(p.bedrag);
        if (c <= 0 || c > SepaMaxCenten)
            return std::nullopt;
        if (SepaTekst(p.naam, 70).isEmpty())
            return std::nullopt; // the schema takes no empty name
        if (totaal > std::numeric_limits<std::int64_t>::max() - c)
            return std::nullopt;
        totaal += c;
        groepen[{p.datum, incasso ? p.volgorde : QString()}].push_back(&p);
    }

    QByteArray uit;
    QXmlStreamWriter x(&uit);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(2);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("Document"));
    x.writeDefaultNamespace(incasso ? SepaNaamruimte008 : SepaNaamruimte001);
    x.writeStartElement(incasso ? QStringLiteral("CstmrDrctDbtInitn") : QStringLiteral("CstmrCdtTrfInitn"));

    x.writeStartElement(QStringLiteral("GrpHdr"));
    const QString msgId = common::SepaId(berichtId, 35);
    x.writeTextElement(QStringLiteral("MsgId"), msgId);
    x.writeTextElement(QStringLiteral("CreDtTm"), aangemaakt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    x.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(posten.size()));
    x.writeTextElement(QStringLiteral("CtrlSum"), SepaBedrag(totaal));
    partij(x, "InitgPty", van.naam);
    x.writeEndElement();

    int blok = 0;
    for (const auto& [sleutel, groep] : groepen) {
        std::int64_t som = 0;
        for (const SepaPost* p : groep)
            som += ClieopCenten(p->bedrag);
        x.writeStartElement(QStringLiteral("PmtInf"));
        x.writeTextElement(QStringLiteral("PmtInfId"), common::SepaId(msgId, 31) + QStringLiteral("-%1").arg(++blok, 3, 10, QLatin1Char('0')));
        x.writeTextElement(QStringLiteral("PmtMtd"), incasso ? QStringLiteral("DD") : QStringLiteral("TRF"));
        x.writeTextElement(QStringLiteral("NbOfTxs"), QString::number(groep.size()));
        x.writeTextElement(QStringLiteral("CtrlSum"), SepaBedrag(som));
        x.writeStartElement(QStringLiteral("PmtTpInf"));
        x.writeStartElement(QStringLiteral("SvcLvl"));
        x.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
        x.writeEndElement();
        if (incasso) {
            x.writeStartElement(QStringLiteral("LclInstrm"));
            x.writeTextElement(QStringLiteral("Cd"), QStringLiteral("CORE"));
            x.writeEndElement();
            x.writeTextElement(QStringLiteral("SeqTp"), sleutel.second);
        }
        x.writeEndElement();
        if (incasso) {
            x.writeTextElement(QStringLiteral("ReqdColltnDt"), isoDatum(sleutel.first));
            partij(x, "Cdtr", van.naam, van.adres);
            rekening(x, "CdtrAcct", van.iban);
            agent(x, "CdtrAgt", van.bic);
        } else {
            x.writeStartElement(QStringLiteral("ReqdExctnDt"));
            x.writeTextElement(QStringLiteral("Dt"), isoDatum(sleutel.first));
            x.writeEndElement();
            partij(x, "Dbtr", van.naam, van.adres);
            rekening(x, "DbtrAcct", van.iban);
            agent(x, "DbtrAgt", van.bic);
        }
        x.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
        if (incasso) {
            x.writeStartElement(QStringLiteral("CdtrSchmeId"));
            x.writeStartElement(QStringLiteral("Id"));
            x.writeStartElement(QStringLiteral("PrvtId"));
            x.writeStartElement(QStringLiteral("Othr"));
            x.writeTextElement(QStringLiteral("Id"), common::IncassantIdZonderSpaties(van.incassantId));
            x.writeStartElement(QStringLiteral("SchmeNm"));
            x.writeTextElement(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
            x.writeEndElement();
        }
        for (const SepaPost* p : groep) {
            x.writeStartElement(incasso ? QStringLiteral("DrctDbtTxInf") : QStringLiteral("CdtTrfTxInf"));
            x.writeStartElement(QStringLiteral("PmtId"));
            x.writeTextElement(QStringLiteral("EndToEndId"),
                               p->eindId.isEmpty() ? SepaEindId(p->relnr, p->faktuurnr) : common::SepaId(p->eindId, 35));
            x.writeEndElement();
            const QString bedrag = SepaBedrag(ClieopCenten(p->bedrag));
            if (incasso) {
                x.writeStartElement(QStringLiteral("InstdAmt"));
                x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
                x.writeCharacters(bedrag);
                x.writeEndElement();
                x.writeStartElement(QStringLiteral("DrctDbtTx"));
                x.writeStartElement(QStringLiteral("MndtRltdInf"));
                x.writeTextElement(QStringLiteral("MndtId"), SepaTekst(p->mandaatId, 35));
                x.writeTextElement(QStringLiteral("DtOfSgntr"), isoDatum(p->mandaatDatum));
                x.writeEndElement();
                x.writeEndElement();
                agent(x, "DbtrAgt", p->bic);
                partij(x, "Dbtr", p->naam, p->adres);
                rekening(x, "DbtrAcct", p->iban);
            } else {
                x.writeStartElement(QStringLiteral("Amt"));
                x.writeStartElement(QStringLiteral("InstdAmt"));
                x.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
                x.writeCharacters(bedrag);
                x.writeEndElement();
                x.writeEndElement();
                if (!common::BicZonderSpaties(p->bic).isEmpty())
                    agent(x, "CdtrAgt", p->bic);
                partij(x, "Cdtr", p->naam, p->adres);
                rekening(x, "CdtrAcct", p->iban);
            }
            // The remittance text only when there is one: the schema takes no empty one.
            if (const QString ustrd = SepaTekst(p->faktuurnr.trimmed() + u' ' + p->omschrijving, 140); !ustrd.isEmpty()) {
                x.writeStartElement(QStringLiteral("RmtInf"));
                x.writeTextElement(QStringLiteral("Ustrd"), ustrd);
                x.writeEndElement();
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return uit;
}

} // namespace tv::relations
