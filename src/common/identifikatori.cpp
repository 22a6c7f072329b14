#include "common/identifikatori.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/base/error.h"

namespace veltrano {
namespace {

bool sveZnamenke(QStringView tekst) {
    for (const QChar c : tekst) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// The divisor of Mod97: a whole number small enough for long division in 64 bits.
qint64 djeliteljIz(const QString& djelitelj) {
    if (djelitelj.isEmpty() || djelitelj.size() > 9 || !sveZnamenke(djelitelj) ||
        djelitelj.toLongLong() == 0) {
        throw Error(QStringLiteral("'%1' nije ispravan djelitelj.").arg(djelitelj));
    }
    return djelitelj.toLongLong();
}

// VAT numbers by member state, written without the country prefix.
struct PdvFormat {
    const char* drzave;
    const char* uzorak;
};
constexpr PdvFormat kPdvFormati[] = {
    {"AT", "U[0-9]{8}"},
    {"BE PL SK", "[0-9]{10}"},
    {"BG", "[0-9]{9,10}"},
    {"CY", "[0-9]{8}[^0-9]"},
    {"CZ", "[0-9]{8,10}"},
    {"DE EE EL PT", "[0-9]{9}"},
    {"DK FI HU LU MT SI", "[0-9]{8}"},
    {"ES", "[^0-9][0-9]{7}.|[0-9]{8}[^0-9]"},
    {"FR", "[A-HJ-NP-Z0-9]{2}[0-9]{9}"},
    // Irish numbers have had nine characters (seven digits, two letters) since 2013.
    {"IE", "[0-9].[0-9]{5}[^0-9]|[0-9]{7}[A-W][A-IW]"},
    {"IT LV", "[0-9]{11}"},
    {"LT", "[0-9]{9}|[0-9]{12}"},
    {"NL", "[0-9]{9}B[0-9]{2}"},
    {"RO", "[0-9]{2,10}"},
    {"SE", "[0-9]{12}"},
    {"HR", "[0-9]{11}"},
    {"GB", "[0-9]{9}|[0-9]{12}|GD[0-9]{3}|HA[0-9]{3}"},
};

const QHash<QString, QRegularExpression>& pdvFormati() {
    static const QHash<QString, QRegularExpression> formati = [] {
        QHash<QString, QRegularExpression> h;
        for (const PdvFormat& f : kPdvFormati) {
            const QRegularExpression re(
                QRegularExpression::anchoredPattern(QString::fromLatin1(f.uzorak)));
            for (const QString& d : QString::fromLatin1(f.drzave).split(u' ')) h.insert(d, re);
        }
        return h;
    }();
    return formati;
}

}  // namespace

bool OibIspravan(const QString& oib) {
    if (oib.size() != 11 || !sveZnamenke(oib)) return false;
    int ostatak = 10;
    for (int i = 0; i < 10; ++i) {
        ostatak = (ostatak + oib[i].digitValue()) % 10;
        if (ostatak == 0) ostatak = 10;
        ostatak = ostatak * 2 % 11;
    }
    const int kontrolna = ostatak == 1 ? 0 : 11 - ostatak;
    return oib[10].digitValue() == kontrolna;
}

QString RacunUIban(const QString& racun) {
    QString znamenke;
    if (racun.size() == 18 && racun.contains(u'-')) {
        znamenke = racun;
        znamenke.remove(znamenke.indexOf(u'-'), 1);
    } else if (racun.size() == 17 && !racun.contains(u'-')) {
        znamenke = racun;
    }
    // Anything but a bank code and an account number is left as it is.
    if (znamenke.isEmpty() || !sveZnamenke(znamenke)) return racun;
    // "HR00" moved behind the digits, with H = 17 and R = 27.
    const int ostatak = Mod97(znamenke + u"172700", QStringLiteral("97")).toInt();
    return u"HR" + QStringLiteral("%1").arg(98 - ostatak, 2, 10, QChar(u'0')) + znamenke;
}

bool IbanIspravan(const QString& iban) {
    if (iban.size() != 21 || !iban.startsWith(u"HR") || !sveZnamenke(QStringView(iban).mid(2)))
        return false;
    // The country and check digits go behind the account, with H = 17 and R = 27.
    return Mod97(iban.mid(4) + u"1727" + iban.mid(2, 2), QStringLiteral("97")) == u"1";
}

QString Mod97(const QString& znamenke, const QString& djelitelj) {
    const qint64 d = djeliteljIz(djelitelj);
    if (znamenke.isEmpty() || !sveZnamenke(znamenke)) {
        throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(znamenke));
    }
    qint64 ostatak = 0;
    for (const QChar c : znamenke) ostatak = (ostatak * 10 + c.digitValue()) % d;
    return QString::number(ostatak);
}

QString Mod97Dio(const QString& znamenke, const QString& djelitelj) {
    const qint64 d = djeliteljIz(djelitelj);
    if (!sveZnamenke(znamenke))
        throw Error(QStringLiteral("'%1' nije ispravan broj.").arg(znamenke));
    qint64 vrijednost = 0;
    for (qsizetype i = 0; i < znamenke.size(); ++i) {
        vrijednost = vrijednost * 10 + znamenke[i].digitValue();
        if (vrijednost >= d) return znamenke.left(i + 1);
    }
    return QString();
}

bool PdvIdIspravan(const QString& drzava, const QString& broj) {
    const auto it = pdvFormati().constFind(drzava);
    if (it == pdvFormati().constEnd() || !it->match(broj).hasMatch()) return false;
    return drzava != u"HR" || OibIspravan(broj);
}

bool JeEuDrzava(const QString& drzava) {
    // A text such as "AT><BE" would otherwise be found inside the list.
    if (drzava.size() != 2) return false;
    static const QString kDrzave = QStringLiteral(
        "<AT><BE><BG><CY><CZ><DK><EE><FI><FR><DE><EL><HU><IE><IT><LV><LT><LU><MT><NL><PL><PT>"
        "<RO><SK><SI><ES><SE><GB>");
    return kDrzave.contains(u'<' + drzava + u'>');
}

bool EmailIspravan(const QString& email) {
    // Top-level domains are no longer two to four letters long (".email", ".online").
    static const QRegularExpression uzorak(QRegularExpression::anchoredPattern(QStringLiteral(
                                               "[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,63}")),
                                           QRegularExpression::CaseInsensitiveOption);
    return uzorak.match(email).hasMatch();
}

QString TelefonZaXml(const QString& telefon) {
    QString t;
    t.reserve(telefon.size() + 4);
    for (const QChar c : telefon) {
        if (c == u'+' || (c >= u'0' && c <= u'9')) t += c;
    }
    if (t.startsWith(u'0')) return u"+385" + t.mid(1);
    if (!t.startsWith(u"+385")) return u"+385" + t;
    return t;
}

bool TelefonIspravan(const QString& telefon) {
    return telefon.size() >= 9 && telefon.size() <= 14 && telefon[4] != u'0';
}

bool SamoPozivniBroj(const QString& telefon) {
    // Croatia's geographic area codes and its mobile networks' codes.
    static const QRegularExpression pozivni(QRegularExpression::anchoredPattern(
        QStringLiteral("\\+(385(1|2[0-3]|3[1-5]|4[02-4789]|5[1-3]|9[1257-9])?)?")));
    QString t = telefon;
    t.remove(u' ');
    return pozivni.match(t).hasMatch();
}

bool DuljinaNazivaIspravna(const QString& naziv) {
    return naziv.size() >= 2 && naziv.size() <= 128;
}

}  // namespace veltrano
