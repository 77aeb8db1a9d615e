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

void partij(QXmlStreamWriter& x, const char* naam, const QString& tekst)
{
    x.writeStartElement(QLatin1String(naam));
    x.writeTextElement(QStringLiteral("Nm"), SepaTekst(tekst, 70));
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

QString SepaEindId(const QString& relnr, const QString& faktuurnr)
{
    return SepaTekst(relnr.trimmed() + u'/' + faktuurnr.trimmed(), 35);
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
    x.writeTextElement(QStringLiteral("MsgId"), SepaTekst(berichtId, 35));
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
        x.writeTextElement(QStringLiteral("PmtInfId"), SepaTekst(berichtId, 31) + QStringLiteral("-%1").arg(++blok, 3, 10, QLatin1Char('0')));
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
            partij(x, "Cdtr", van.naam);
            rekening(x, "CdtrAcct", van.iban);
            agent(x, "CdtrAgt", van.bic);
        } else {
            x.writeStartElement(QStringLiteral("ReqdExctnDt"));
            x.writeTextElement(QStringLiteral("Dt"), isoDatum(sleutel.first));
            x.writeEndElement();
            partij(x, "Dbtr", van.naam);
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
            x.writeTextElement(QStringLiteral("EndToEndId"), SepaEindId(p->relnr, p->faktuurnr));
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
                partij(x, "Dbtr", p->naam);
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
                partij(x, "Cdtr", p->naam);
                rekening(x, "CdtrAcct", p->iban);
            }
            x.writeStartElement(QStringLiteral("RmtInf"));
            x.writeTextElement(QStringLiteral("Ustrd"), SepaTekst(p->faktuurnr.trimmed() + u' ' + p->omschrijving, 140));
            x.writeEndElement();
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
