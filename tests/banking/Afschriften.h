// Statement files of the five formats for the tests and the benchmarks, written from the
// formats' field tables: one line or record of each at a time, joined with CR LF.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace tv::test {

// Lines joined with CR LF (and one at the end), in Windows-1252.
inline QByteArray Bestand(const QStringList& regels)
{
    QByteArray b;
    for (const QString& r : regels)
        b += r.toLatin1() + "\r\n";
    return b;
}

// A Rabobank CSV line: own account, value date, d/c, amount, counter account, name (field 7),
// booking date and the two descriptions (fields 11 and 12).
inline QString RaboCsv(const QString& eigen, const QString& val, const QString& dc, const QString& bedrag,
                       const QString& tegen = QStringLiteral("0987654321"), const QString& naam = QStringLiteral("NAAM"),
                       const QString& boek = {}, const QString& oms1 = QStringLiteral("OMSCHR1"),
                       const QString& oms2 = QStringLiteral("OMSCHR2"))
{
    return QStringLiteral("\"%1\",\"EUR\",%2,\"%3\",%4,\"%5\",\"%6\",%7,\"\",\"\",\"%8\",\"%9\"")
        .arg(eigen, val, dc, bedrag, tegen, naam, boek.isEmpty() ? val : boek, oms1, oms2);
}

// A 280-byte Rabobank record (the last two bytes CR LF): each field at its positions.
struct RaboVelden {
    QString eigen = QStringLiteral("0123456789");
    QString val = QStringLiteral("20100104");
    QString dc = QStringLiteral("C");
    QString bedrag = QStringLiteral("100.00");
    QString tegen = QStringLiteral("0987654321");
    QString boek = QStringLiteral("20100105");
    QString oms1 = QStringLiteral("OMSCHR1"), oms2 = QStringLiteral("OMSCHR2"), oms3 = QStringLiteral("OMSCHR3");
};
inline QByteArray RaboRecord(const RaboVelden& v)
{
    QByteArray r(280, ' ');
    auto zet = [&](int positie, int lengte, const QString& t) {
        const QByteArray b = t.toLatin1().left(lengte);
        r.replace(positie - 1, b.size(), b);
    };
    zet(1, 10, v.eigen);
    zet(11, 3, QStringLiteral("EUR"));
    zet(14, 8, v.val);
    zet(22, 1, v.dc);
    zet(23, 14, v.bedrag);
    zet(37, 10, v.tegen);
    zet(71, 8, v.boek);
    zet(87, 32, v.oms1);
    zet(119, 32, v.oms2);
    zet(151, 32, v.oms3);
    r[278] = '\r';
    r[279] = '\n';
    return r;
}

// An SKG line: reference, own account, date, amount in cents and the sixth field.
inline QString SkgRegel(const QString& ref, const QString& eigen, const QString& datum, const QString& centen,
                        const QString& zes)
{
    return QStringLiteral("\"%1\";\"%2\";\"%3\";%4;\"\";\"%5\"").arg(ref, eigen, datum, centen, zes);
}

// A Giro/Postbank line: own account, date, counter account, description, amount, "B" or not,
// second description.
inline QString GiroRegel(const QString& eigen, const QString& datum, const QString& tegen, const QString& oms1,
                         const QString& bedrag, const QString& bij, const QString& oms2 = QStringLiteral("OMS2"))
{
    return QStringLiteral("\"%1\",\"%2\",\"\",\"\",\"%3\",\"%4\",\"\",\"%5\",\"%6\",\"\",\"%7\"")
        .arg(eigen, datum, tegen, oms1, bedrag, bij, oms2);
}

// An MT940 statement of one account: its :25:, :28C: and the given lines.
inline QStringList Mt940Afschrift(const QString& rekening, const QString& nummer, const QStringList& regels)
{
    QStringList uit{QStringLiteral(":20:940S100104"), QStringLiteral(":25:") + rekening,
                    QStringLiteral(":28C:") + nummer, QStringLiteral(":60F:C100103EUR1000,00")};
    uit += regels;
    uit << QStringLiteral(":62F:C100104EUR1020,00");
    return uit;
}

// ---- today's statements

// One transaction of a CAMT.053 entry.
struct CamtTransactie {
    QString bedrag;  // "" leaves the amount out (an entry of one transaction)
    QString naam, iban;
    QString eindeTotEinde, omschrijving, referentie;
    QString dc; // "" leaves it out (version 02 has none)
    QString terug; // the reason code of a return ("MD06"): the transaction's RtrInf
};
// One entry of a CAMT.053 statement; several transactions make a batch.
struct CamtPost {
    QString bedrag = QStringLiteral("100.00");
    QString dc = QStringLiteral("CRDT");
    QString boekdatum = QStringLiteral("2026-03-02"), valutadatum = QStringLiteral("2026-03-02");
    QString ref, kenmerk; // NtryRef, AcctSvcrRef
    QString status = QStringLiteral("BOOK");
    bool storno = false; // RvslInd: the entry reverses an earlier one
    QString batch;       // the batch's PmtInfId
    std::vector<CamtTransactie> transacties;
};
struct CamtAfschrift {
    QString id = QStringLiteral("STMT-2026-061");
    QString iban = QStringLiteral("NL44RABO0123456789");
    QString begin = QStringLiteral("1000.00"), beginDc = QStringLiteral("CRDT");
    QString eind = QStringLiteral("1100.00"), eindDc = QStringLiteral("CRDT");
    std::vector<CamtPost> posten;
};

// A CAMT.053 document of version "02" or "08" as the banks write it: in version 08 the status
// is a code element, the parties sit in a Pty element and each transaction has its amount and
// direction directly.
inline QByteArray Camt053(const std::vector<CamtAfschrift>& afschriften, const QString& versie = QStringLiteral("02"))
{
    const bool acht = versie == u"08";
    auto esc = [](const QString& t) { return t.toHtmlEscaped(); };
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.%1\" "
                               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n<BkToCstmrStmt>\n"
                               "<GrpHdr><MsgId>MSG-1</MsgId><CreDtTm>2026-03-03T06:00:00</CreDtTm></GrpHdr>\n")
                    .arg(versie);
    auto saldo = [&](const char* soort, const QString& bedrag, const QString& dc) {
        return QStringLiteral("<Bal><Tp><CdOrPrtry><Cd>%1</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">%2</Amt>"
                              "<CdtDbtInd>%3</CdtDbtInd><Dt><Dt>2026-03-01</Dt></Dt></Bal>\n")
            .arg(QString::fromLatin1(soort), bedrag, dc);
    };
    for (const CamtAfschrift& a : afschriften) {
        x += QStringLiteral("<Stmt><Id>%1</Id><CreDtTm>2026-03-03T06:00:00</CreDtTm>"
                            "<Acct><Id><IBAN>%2</IBAN></Id><Ccy>EUR</Ccy></Acct>\n")
                 .arg(esc(a.id), a.iban);
        x += saldo("OPBD", a.begin, a.beginDc) + saldo("CLBD", a.eind, a.eindDc);
        for (const CamtPost& p : a.posten) {
            x += QStringLiteral("<Ntry>");
            if (!p.ref.isEmpty())
                x += QStringLiteral("<NtryRef>%1</NtryRef>").arg(esc(p.ref));
            x += QStringLiteral("<Amt Ccy=\"EUR\">%1</Amt><CdtDbtInd>%2</CdtDbtInd>").arg(p.bedrag, p.dc);
            if (p.storno)
                x += QStringLiteral("<RvslInd>true</RvslInd>");
            x += acht ? QStringLiteral("<Sts><Cd>%1</Cd></Sts>").arg(p.status) : QStringLiteral("<Sts>%1</Sts>").arg(p.status);
            x += QStringLiteral("<BookgDt><Dt>%1</Dt></BookgDt><ValDt><Dt>%2</Dt></ValDt>").arg(p.boekdatum, p.valutadatum);
            if (!p.kenmerk.isEmpty())
                x += QStringLiteral("<AcctSvcrRef>%1</AcctSvcrRef>").arg(esc(p.kenmerk));
            x += QStringLiteral("<BkTxCd><Domn><Cd>PMNT</Cd></Domn></BkTxCd><NtryDtls>");
            if (p.transacties.size() > 1 || !p.batch.isEmpty()) {
                x += QStringLiteral("<Btch>");
                if (!p.batch.isEmpty())
                    x += QStringLiteral("<PmtInfId>%1</PmtInfId>").arg(esc(p.batch));
                x += QStringLiteral("<NbOfTxs>%1</NbOfTxs></Btch>").arg(p.transacties.size());
            }
            for (const CamtTransactie& t : p.transacties) {
                x += QStringLiteral("<TxDtls><Refs><EndToEndId>%1</EndToEndId></Refs>")
                         .arg(t.eindeTotEinde.isEmpty() ? QStringLiteral("NOTPROVIDED") : esc(t.eindeTotEinde));
                if (!t.bedrag.isEmpty())
                    x += acht ? QStringLiteral("<Amt Ccy=\"EUR\">%1</Amt>").arg(t.bedrag)
                              : QStringLiteral("<AmtDtls><TxAmt><Amt Ccy=\"EUR\">%1</Amt></TxAmt></AmtDtls>").arg(t.bedrag);
                if (!t.dc.isEmpty())
                    x += QStringLiteral("<CdtDbtInd>%1</CdtDbtInd>").arg(t.dc);
                const bool in = (t.dc.isEmpty() ? p.dc : t.dc) == u"CRDT";
                const QString partij = in ? QStringLiteral("Dbtr") : QStringLiteral("Cdtr");
                const QString naam = acht ? QStringLiteral("<Pty><Nm>%1</Nm></Pty>").arg(esc(t.naam))
                                          : QStringLiteral("<Nm>%1</Nm>").arg(esc(t.naam));
                x += QStringLiteral("<RltdPties><%1>%2</%1><%1Acct><Id><IBAN>%3</IBAN></Id></%1Acct></RltdPties>")
                         .arg(partij, naam, t.iban);
                x += QStringLiteral("<RmtInf>");
                if (!t.omschrijving.isEmpty())
                    x += QStringLiteral("<Ustrd>%1</Ustrd>").arg(esc(t.omschrijving));
                if (!t.referentie.isEmpty())
                    x += QStringLiteral("<Strd><CdtrRefInf><Tp><CdOrPrtry><Cd>SCOR</Cd></CdOrPrtry></Tp>"
                                        "<Ref>%1</Ref></CdtrRefInf></Strd>")
                             .arg(esc(t.referentie));
                x += QStringLiteral("</RmtInf>");
                if (!t.terug.isEmpty())
                    x += QStringLiteral("<RtrInf><Rsn><Cd>%1</Cd></Rsn></RtrInf>").arg(esc(t.terug));
                x += QStringLiteral("</TxDtls>");
            }
            x += QStringLiteral("</NtryDtls></Ntry>\n");
        }
        x += QStringLiteral("</Stmt>\n");
    }
    x += QStringLiteral("</BkToCstmrStmt>\n</Document>\n");
    return x.toUtf8();
}

// MT940 lines joined with CR LF, in Windows-1252.
inline QByteArray Mt940(const QStringList& regels) { return Bestand(regels); }

} // namespace tv::test
