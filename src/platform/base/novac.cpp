/*
 * Converts amounts between text and long double. Reading ends in citajBroj, which knows a single
 * decimal character and no thousands, so the readers before it strip or interpret separators, each
 * by its own rules for blanks, currency and bad text. Writing with fixed decimals ends in
 * formatiraj, which lays out rounded digits with the separators it is given. The display functions
 * take those from the process-wide formati(), so their result depends on what was set at start,
 * while the XML functions pass a point and no grouping.
 */
#include "platform/base/novac.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/base/error.h"
#include "platform/base/formati.h"
#include "platform/base/zaokruzivanje.h"

namespace veltrano {
namespace {

// Indexed by the number of decimals. With the 64-bit significand of the x86 long double every
// entry is exact, as 5^27 is below 2^64; citajBroj therefore uses the table only up to 27
// decimals.
constexpr long double kPotencije[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                      1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                      1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                      1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

Error nijeBroj(const QString& tekst) {
    return Error(QStringLiteral("'%1' nije ispravan broj.").arg(tekst));
}

// The running decimal separator, when the display functions can work with it.
QChar decimalniZnak() {
    const QChar d = formati().decimalniZnak;
    // Some callers ignore the returned character and call only for this check.
    if (d != u',' && d != u'.') throw Error(QStringLiteral("Decimalni separator nije dobar!"));
    return d;
}

// Reads a plain number: blanks round it, a sign, digits with one decimal
// character, an exponent; no thousands separators.
bool citajBroj(QStringView t, char16_t decimalni, long double& broj) {
    qsizetype i = 0, n = t.size();
    while (i < n && t[i] == u' ') ++i;
    while (n > i && t[n - 1] == u' ') --n;
    // Each character read puts at most one into buf, so this limit keeps every write below within
    // its 128.
    if (n - i > 100) return false;
    bool negativan = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) negativan = t[i++] == u'-';

    char buf[128];
    int k = 0;
    std::uint64_t mantisa = 0;
    int znacajnih = 0, decimala = 0, znamenki = 0;
    bool tocka = false, eksponent = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            buf[k++] = static_cast<char>(c);
            ++znamenki;
            // Leading zeros are not significant: "0,05" gives mantisa 5, one significant digit and
            // two decimals, hence 5/100. Past 19 digits mantisa may wrap round, but then it is not
            // used.
            if (mantisa != 0 || c != u'0') {
                mantisa = mantisa * 10 + (c - u'0');
                ++znacajnih;
            }
            if (tocka) ++decimala;
        } else if (c == decimalni && !tocka) {
            // from_chars expects a point, whatever character the text uses.
            buf[k++] = '.';
            tocka = true;
        } else if ((c == u'e' || c == u'E') && znamenki > 0) {
            eksponent = true;
            break;
        } else {
            return false;
        }
    }
    if (znamenki == 0) return false;
    if (eksponent) {
        buf[k++] = 'e';
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+')) buf[k++] = static_cast<char>(t[i++].unicode());
        const int pocetak = k;
        for (; i < n; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            buf[k++] = static_cast<char>(c);
        }
        if (k == pocetak) return false;
    }
    // Nineteen digits always fit in 64 bits. "1234,56" becomes 123456 / 100; longer numbers and
    // those with an exponent go through the text in buf.
    if (!eksponent && znacajnih <= 19 && decimala < 28) {
        // Digits and power of ten are exact, so one division rounds once.
        broj = static_cast<long double>(mantisa) / kPotencije[decimala];
    } else {
        const auto r = std::from_chars(buf, buf + k, broj);
        // All of buf must be consumed, and a value out of range such as "1e9999" is refused, not
        // turned into infinity.
        if (r.ec != std::errc() || r.ptr != buf + k) return false;
    }
    if (negativan) broj = -broj;
    return true;
}

// The number with its digits grouped by `tisucice` (none when null).
QString formatiraj(long double broj, int decimala, QChar decimalni, QChar tisucice) {
    const DecimalniZapis z = zaokruziDecimalno(broj, decimala);
    char16_t buf[128];
    int n = 0;
    if (z.negativan) buf[n++] = u'-';
    for (int i = 0; i < z.cijelih; ++i) {
        // Counts the whole digits still to come: for 1234567 a separator goes before the digits 2
        // and 5, where six and three remain.
        if (i > 0 && !tisucice.isNull() && (z.cijelih - i) % 3 == 0) buf[n++] = tisucice.unicode();
        buf[n++] = static_cast<char16_t>(z.znamenke[i]);
    }
    if (decimala > 0) {
        buf[n++] = decimalni.unicode();
        for (int i = 0; i < decimala; ++i)
            buf[n++] = static_cast<char16_t>(z.znamenke[z.cijelih + i]);
    }
    return QString(reinterpret_cast<const QChar*>(buf), n);
}

// The display style whatever the running separators: under a decimal point the
// formatted text has its point and commas exchanged.
QString prikaz(long double broj) {
    const QChar d = decimalniZnak();
    QString s = formatiraj(broj, 2, d, formati().znakTisucica);
    // The letter holds the place of the decimal point while the commas turn into points:
    // "1,234.50", "1,234a50", "1.234a50", "1.234,50". Without it the decimal point could not be
    // told from the new ones.
    if (d == u'.') {
        const qsizetype tocka = s.indexOf(u'.');
        if (tocka >= 0) s[tocka] = u'a';
        s.replace(u',', u'.').replace(u'a', u',');
    }
    return s;
}

QString cijeliPrikaz(long double broj) {
    const QChar d = decimalniZnak();
    QString s = formatiraj(broj, 0, d, formati().znakTisucica);
    if (d == u',') s.replace(u',', u'.');
    return s;
}

// An amount typed in either style, in the Croatian style without thousands:
// the decimal separator is the "." or "," among the last three characters.
QString bezTisucica(QString t) {
    const qsizetype n = t.size();
    // Only the third and second characters from the end are looked at. "1,234.56" and "1.234,5"
    // therefore have decimals, while "1.234" has none and becomes "1234".
    const QChar treci = n >= 3 ? t[n - 3] : QChar();
    const QChar drugi = n >= 2 ? t[n - 2] : QChar();
    if (treci == u'.' || drugi == u'.') {
        t.remove(u',');
        // Only the first point is exchanged, so "1.234.56" becomes "1,234.56", which citajBroj
        // then refuses.
        t[t.indexOf(u'.')] = u',';
    } else if (treci == u',' || drugi == u',') {
        t.remove(u'.');
    } else {
        t.remove(u'.');
        t.remove(u',');
    }
    return t;
}

long double procitajNormirano(const QString& iznos) {
    long double broj;
    // The error quotes the text as it was given, not the stripped one.
    if (!citajBroj(bezTisucica(iznos), u',', broj)) throw nijeBroj(iznos);
    return broj;
}

// Decimals of a float-format pattern such as "0.00" or "0.##".
int decimaleUzorka(const QString& uzorak) {
    int decimala = 0;
    bool tocka = false;
    for (const QChar c : uzorak) {
        // A second point falls through to the last branch and throws; commas are skipped, so
        // "#,##0.00" has two decimals.
        if (c == u'.' && !tocka) {
            tocka = true;
        } else if (c == u'0' || c == u'#') {
            if (tocka) ++decimala;
        } else if (c != u',') {
            throw Error(QStringLiteral("'%1' nije ispravan uzorak broja.").arg(uzorak));
        }
    }
    if (uzorak.isEmpty() || decimala > 18) {
        throw Error(QStringLiteral("'%1' nije ispravan uzorak broja.").arg(uzorak));
    }
    return decimala;
}

// Blanks users type or paste between digits: space, tab, no-break and thin spaces.
bool praznina(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F) ||
           c == QChar(0x2009);
}

// Whole groups of thousands: the first of one to three digits, the rest of three.
bool cijeleGrupe(QStringView cijeli, QChar grupa) {
    qsizetype pocetak = 0, broj = 0;
    for (;;) {
        qsizetype kraj = cijeli.indexOf(grupa, pocetak);
        if (kraj < 0) kraj = cijeli.size();
        const qsizetype duljina = kraj - pocetak;
        // "12.345" passes, while "1234.567" fails on its first group and "1.23" on its second. An
        // empty group fails too, so a separator may not stand at either end.
        if (broj == 0 ? (duljina < 1 || duljina > 3) : duljina != 3) return false;
        ++broj;
        if (kraj == cijeli.size()) return true;
        pocetak = kraj + 1;
    }
}

}  // namespace

// Strips blanks, currency and sign, decides the role of the point and the comma, checks the groups
// and gives citajBroj a plain text with a decimal point. `decimala` matters only for a lone point.
// An empty result means no number, and `hrvatski` is then left as it was; blank text is the number
// 0 with `hrvatski` cleared.
std::optional<long double> CitajUtipkano(const QString& tekst, int decimala, QString* hrvatski) {
    QString t;
    t.reserve(tekst.size());
    for (const QChar c : tekst)
        if (!praznina(c)) t += c;
    if (t.isEmpty()) {
        if (hrvatski) hrvatski->clear();
        return 0;
    }
    // The blanks are gone by now, so "12 kn" and "12kn" are alike.
    if (t.endsWith(QStringLiteral("kn"))) t.chop(2);
    if (t.isEmpty()) return std::nullopt;
    if (t.size() > 100) return std::nullopt;

    bool negativan = false;
    QStringView v(t);
    // Parentheses mean a negative amount: "(12,50)" is -12.5. They replace the sign, so "(-5)" is
    // refused below at its minus.
    if (v.size() >= 2 && v.front() == u'(' && v.back() == u')') {
        negativan = true;
        v = v.mid(1, v.size() - 2);
    } else if (v.front() == u'-' || v.front() == u'+' || v.front() == QChar(0x2212)) {
        // U+2212, the typographic minus, counts as a minus as well.
        negativan = v.front() != u'+';
        v = v.mid(1);
    }
    qsizetype tocaka = 0, zareza = 0, znamenki = 0;
    for (const QChar c : v) {
        if (c == u'.') {
            ++tocaka;
        } else if (c == u',') {
            ++zareza;
        } else if (c >= u'0' && c <= u'9') {
            ++znamenki;
        } else {
            return std::nullopt;
        }
    }
    if (znamenki == 0) return std::nullopt;

    // Which character separates the decimals and which groups thousands.
    QChar decimalni, grupa;
    // With both present, the later one separates the decimals and may occur only once: "1.234,56"
    // and "1,234.56" are the same number, "1.234,567.89" is none. A lone comma is decimal, so
    // "1,234" is a little over one.
    if (tocaka > 0 && zareza > 0) {
        decimalni = v.lastIndexOf(u'.') > v.lastIndexOf(u',') ? u'.' : u',';
        grupa = decimalni == u'.' ? u',' : u'.';
        if ((decimalni == u'.' ? tocaka : zareza) != 1) return std::nullopt;
    } else if (zareza > 0) {
        (zareza == 1 ? decimalni : grupa) = u',';
    } else if (tocaka == 1) {
        const qsizetype iza = v.size() - 1 - v.indexOf(u'.');
        // A lone point is ambiguous, and the digits after it decide. With `decimala` 2, "12.50"
        // has decimals but "1.234" is 1234; with `decimala` 4, "1.234" is a little over one.
        if (iza <= std::max(decimala, 2)) {
            decimalni = u'.';
        } else {
            grupa = u'.';
        }
    } else if (tocaka > 1) {
        grupa = u'.';
    }

    const qsizetype d = decimalni.isNull() ? -1 : v.indexOf(decimalni);
    const QStringView cijeli = d < 0 ? v : v.left(d);
    // The decimal character is the last separator and occurs once, so only digits can follow it.
    const QStringView razlomak = d < 0 ? QStringView() : v.mid(d + 1);
    // "0.142" is no thousand, and groups must be whole.
    if (!grupa.isNull() && cijeli.contains(grupa) &&
        (cijeli.front() == u'0' || !cijeleGrupe(cijeli, grupa)))
        return std::nullopt;

    QString obicni;
    obicni.reserve(v.size());
    for (const QChar c : cijeli)
        if (c != grupa) obicni += c;
    // Lets ",5" be read as 0.5.
    if (obicni.isEmpty()) obicni = QStringLiteral("0");
    if (!razlomak.isEmpty()) obicni += u'.' + razlomak.toString();
    long double broj = 0;
    if (!citajBroj(obicni, u'.', broj) || !std::isfinite(broj)) return std::nullopt;
    if (negativan) broj = -broj;

    // Keeps the digits and groups as typed, with no rounding or padding: "1,234.5" gives "1.234,5"
    // and "(5)" gives "-5".
    if (hrvatski) {
        QString h = cijeli.toString();
        if (!grupa.isNull()) h.replace(grupa, u'.');
        if (h.isEmpty()) h = QStringLiteral("0");
        if (!razlomak.isEmpty()) h += u',' + razlomak.toString();
        *hrvatski = (negativan ? QStringLiteral("-") : QString()) + h;
    }
    return broj;
}

QString PorukaNijeBroj(const QString& tekst) {
    return QStringLiteral("\"%1\" nije broj. Upišite broj, npr. 1.234,56 ili 1234.56.").arg(tekst);
}

long double UtipkaniBroj(const QString& tekst, int decimala) {
    if (const auto broj = CitajUtipkano(tekst, decimala)) return *broj;
    throw Error(PorukaNijeBroj(tekst));
}

QString IznosZaIspis(const QString& tekst, int decimala) {
    long double broj = 0;
    if (tekst.trimmed().isEmpty() || !TekstUBrojProvjera(tekst.trimmed(), broj)) return tekst;
    // arg replaces only %1, so two decimals give the pattern "%.2n". Without the clamp, more than
    // 18 decimals would make FormatirajBroj return "0" in place of the amount.
    return FormatirajBroj(QStringLiteral("%.%1n").arg(std::clamp(decimala, 0, 18)), broj);
}

long double IznosUBroj(const QString& iznos) {
    // Only a text with no characters counts as 0 here; one of blanks alone is stripped to nothing
    // below and throws.
    if (iznos.isEmpty() || iznos == u"0,00" || iznos == u"0") return 0;
    QString t = iznos;
    t.remove(QStringLiteral(" kn")).remove(QStringLiteral("kn")).remove(u' ');
    // Called for its check alone; the text is read with a decimal comma under either separator.
    decimalniZnak();
    t.remove(u'.');
    long double broj;
    if (!citajBroj(t, u',', broj)) throw nijeBroj(iznos);
    return broj;
}

QString BrojUIznos(long double broj) {
    // Zero, a negative zero included, returns before the separators are read, so it cannot throw.
    if (broj == 0) return QStringLiteral("0,00");
    return prikaz(broj);
}

QString BrojUCijeliIznos(long double broj) {
    if (broj == 0) return QStringLiteral("0");
    return cijeliPrikaz(broj);
}

QString BrojUTekstXml(long double broj) {
    // Takes nothing from formati(): 1234.5 gives "1234.50" under any separators.
    return formatiraj(broj, 2, u'.', QChar());
}

QString BrojUTekstXml4(long double broj) {
    return formatiraj(broj, 4, u'.', QChar());
}

QString IznosUTekstXml(const QString& iznos) {
    if (iznos.isEmpty()) return QStringLiteral("0.00");
    QString t = iznos;
    // The thousands points must go before the comma becomes a point, or that one would be removed
    // too. Only the text is rewritten, with no check or rounding: "1.234,5" gives "1234.5".
    t.remove(u'.');
    const qsizetype zarez = t.indexOf(u',');
    if (zarez >= 0) t[zarez] = u'.';
    return t;
}

QString IznosNormiraj(const QString& iznos) {
    if (iznos.isEmpty()) return QString();
    // Either typed style comes out as one: with the Croatian formats "1234.5" and "1.234,5" both
    // give "1.234,50".
    return prikaz(procitajNormirano(iznos));
}

QString IznosNormirajCijeli(const QString& iznos) {
    if (iznos.isEmpty()) return QString();
    return cijeliPrikaz(procitajNormirano(iznos));
}

// Unreadable text gives 0 just like a real zero; a caller that must tell them apart needs
// TekstUBrojProvjera.
long double TekstUBroj(const QString& tekst) {
    long double broj = 0;
    return TekstUBrojProvjera(tekst, broj) ? broj : 0;
}

// Every point is taken for a thousands separator, wherever it stands, so the text must already be
// in the Croatian style: "1.234,5" is 1234.5.
bool TekstUBrojProvjera(const QString& tekst, long double& broj) {
    QString t = tekst;
    t.remove(u'.');
    // Read into a local, so that the caller's variable stays untouched on failure.
    long double procitan;
    if (!citajBroj(t, u',', procitan)) return false;
    broj = procitan;
    return true;
}

long double TekstTockaUBroj(const QString& tekst) {
    static const QStringList nule{QString(),
                                  QStringLiteral("0"),
                                  QStringLiteral("0.00"),
                                  QStringLiteral("0,00"),
                                  QStringLiteral("0.0"),
                                  QStringLiteral("0,0")};
    if (tekst.isEmpty() || nule.contains(tekst) || !tekst.contains(u'.')) return 0;
    long double broj;
    // A comma or a second point fails here, so "1.234,50" throws.
    if (!citajBroj(tekst, u'.', broj)) throw nijeBroj(tekst);
    return broj;
}

// A pattern it cannot use gives "0" and no exception: no item, a second item, a type other than n
// or f, a width, or more than 18 decimals.
QString FormatirajBroj(const QString& uzorak, long double broj) {
    // One "%[.N]n" (grouped) or "%[.N]f" among literal text; "%%" is a percent sign.
    QString ispred, iza;
    int decimala = -1;
    bool grupirati = false, nadjen = false;
    for (qsizetype i = 0; i < uzorak.size(); ++i) {
        const QChar c = uzorak[i];
        // Of "%%" one sign is copied and the other skipped.
        if (c != u'%' || (i + 1 < uzorak.size() && uzorak[i + 1] == u'%')) {
            (nadjen ? iza : ispred) += c;
            if (c == u'%') ++i;
            continue;
        }
        if (nadjen) return QStringLiteral("0");
        ++i;
        if (i < uzorak.size() && uzorak[i] == u'.') {
            decimala = 0;
            for (++i; i < uzorak.size() && uzorak[i].isDigit(); ++i) {
                decimala = decimala * 10 + uzorak[i].digitValue();
                // Tested at each digit, so a long run of digits cannot overflow the int.
                if (decimala > 18) return QStringLiteral("0");
            }
        }
        if (i >= uzorak.size()) return QStringLiteral("0");
        const QChar vrsta = uzorak[i].toLower();
        if (vrsta != u'n' && vrsta != u'f') return QStringLiteral("0");
        grupirati = vrsta == u'n';
        nadjen = true;
    }
    if (!nadjen) return QStringLiteral("0");
    try {
        // An item without a precision gets two decimals; "%.n" gets none. A null separator turns
        // grouping off for "f".
        return ispred +
               formatiraj(broj, decimala < 0 ? 2 : decimala, formati().decimalniZnak,
                          grupirati ? formati().znakTisucica : QChar()) +
               iza;
    } catch (const Error&) {
        return QStringLiteral("0");
    }
}

QString FormatirajIznosTekst(const QString& iznos, const QString& uzorak) {
    // These two give a bare "0" without the pattern, whereas other unreadable text is formatted as
    // zero, such as "0,00".
    if (iznos.isEmpty() || iznos == u"-") return QStringLiteral("0");
    return FormatirajBroj(uzorak, TekstUBroj(iznos));
}

long double FormatUBroj(const QString& uzorak, long double broj) {
    // The pattern supplies only the number of decimals; the result is a number, not text.
    return zaokruzi(broj, decimaleUzorka(uzorak));
}

long double Zaokruzi2(long double broj) {
    return zaokruzi(broj, 2);
}

long double Zaokruzi2Format(long double broj) {
    // Called only for its Error on an unusable separator; the rounding does not depend on it.
    decimalniZnak();
    return zaokruzi(broj, 2);
}

long double ZaokruziFormat(const QString& uzorak, long double broj) {
    decimalniZnak();
    return FormatUBroj(uzorak, broj);
}

// Looks at the characters alone, not their order, so the empty text and "1,-2" pass as well.
bool JeBroj(const QString& tekst, QString* poruka) {
    for (const QChar c : tekst) {
        if (!QStringView(u"0123456789.,-").contains(c)) {
            if (poruka) *poruka = QStringLiteral("Broj \"%1\" nije dobar broj!").arg(tekst);
            return false;
        }
    }
    return true;
}

// Accepts ASCII digits only, unlike QChar::isDigit, and the empty text passes.
bool SamoZnamenke(const QString& tekst) {
    for (const QChar c : tekst) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

QString formatFloat(double value, const QString& format) {
    QString out;
    bool done = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[-][width][.precision]type
        qsizetype j = i + 1;
        bool left = false;
        if (j < format.size() && format[j] == u'-') {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j].isDigit())
            width = width * 10 + format[j++].digitValue();
        int precision = -1;
        if (j < format.size() && format[j] == u'.') {
            precision = 0;
            ++j;
            while (j < format.size() && format[j].isDigit())
                precision = precision * 10 + format[j++].digitValue();
        }
        const QChar type = j < format.size() ? format[j].toLower() : QChar(u'g');
        // Continues after the type letter; when the pattern ends before one, this also ends the
        // loop.
        i = j;
        if (done) continue;  // one value, one item
        done = true;

        QString item;
        // Infinity and NaN have no digits to lay out, so Qt's own text is used.
        if ((type == u'f' || type == u'n') && !std::isfinite(value)) {
            item = QString::number(value);
        } else if (type == u'f' || type == u'n') {
            // The separators are fixed here and do not follow formati().
            item = formatiraj(value, std::clamp(precision < 0 ? 2 : precision, 0, 18), u',',
                              type == u'n' ? QChar(u'.') : QChar());
        } else {
            item = QString::number(value, 'g', precision <= 0 ? 15 : precision);
            item.replace(u'.', u',').replace(u'e', u'E');
        }
        // Padding comes last, so the width includes the sign and the separators.
        if (item.size() < width) {
            const QString pad(width - item.size(), u' ');
            item = left ? item + pad : pad + item;
        }
        out += item;
    }
    return out;
}

}  // namespace veltrano
