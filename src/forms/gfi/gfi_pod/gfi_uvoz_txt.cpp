#include "forms/gfi/gfi_pod/gfi_uvoz_txt.h"

#include "forms/gfi/gfi_pod/gfi_pod.h"
#include "platform/base/error.h"
#include "platform/base/novac.h"
#include "platform/grid/grid.h"
#include "platform/text/text.h"

namespace veltrano::gfi {
namespace {

// An AOP code of a text line: exactly three digits, above 0.
bool jeAop(const QString& polje) {
    if (polje.size() != 3) return false;
    for (const QChar c : polje)
        if (c < u'0' || c > u'9') return false;
    return polje.toInt() > 0;
}

// An amount of the file as a whole number with thousands separators; a text
// that is no number gives its message and an empty cell.
QString iznos(const QString& polje, QStringList& poruke) {
    if (polje.isEmpty()) return {};
    QString poruka;
    if (!JeBroj(polje, &poruka)) {
        poruke << poruka;
        return {};
    }
    try {
        return IznosNormirajCijeli(polje);
    } catch (const Error& e) {
        poruke << e.message();
        return {};
    }
}

}  // namespace

QString AopPretvori(Grid& sg_uvoz_txt, const QString& aop, int godina) {
    if (godina >= 2012 && godina <= 2014) {
        const int red = TraziBrRedaGFI(sg_uvoz_txt, 1, aop);
        if (red > 0) return sg_uvoz_txt.cell(0, red);
    } else if (godina == 2011) {
        // The first column found after the current form's own.
        for (int c = 1; c < sg_uvoz_txt.colCount(); ++c)
            for (int red = sg_uvoz_txt.fixedRows(); red < sg_uvoz_txt.rowCount(); ++red)
                if (sg_uvoz_txt.cell(c, red).compare(aop, Qt::CaseInsensitive) == 0)
                    return sg_uvoz_txt.cell(0, red);
    }
    return QStringLiteral("0");
}

int AopKolonaTxt(const QStringList& linije) {
    for (const QString& linija : linije) {
        const QStringList polja = linija.split(u'\t');
        for (qsizetype i = polja.size() - 1; i > 0; --i)
            if (jeAop(polja[i])) return int(i);
    }
    return 0;
}

int IznosKolonaTxt(int aopKolona, const PostavkeUvozaTxt& p) {
    switch (p.poredak) {
        case AopBiljeskaPrethodnaTekuca:
            return aopKolona + 2;
        case AopNtaKolona:
            return aopKolona + p.nta;
        default:
            return aopKolona + 1;
    }
}

QStringList TxtAopUGfi(GfiPod& gfi, const QStringList& linije, int aopKolona, int prethodna,
                       int tekuca, const PostavkeUvozaTxt& p) {
    QStringList poruke;
    QStringList bezReda;
    Grid& bil = gfi.sg_bil().grid();
    Grid& rdg = gfi.sg_rdg().grid();
    Grid& dop = gfi.sg_pod_dop().grid();
    for (const QString& linija : linije) {
        const QStringList polja = linija.split(u'\t');
        if (polja.size() <= tekuca || !jeAop(polja[aopKolona])) continue;
        const QString kod = AopPretvori(gfi.sg_uvoz_txt(), polja[aopKolona], p.godina);
        const QString pret = iznos(polja[prethodna], poruke);
        const QString tek = iznos(polja[tekuca], poruke);
        const bool biljeska = p.poredak == AopBiljeskaPrethodnaTekuca;
        const QString napomena = biljeska ? polja[aopKolona + 1] : QString();
        // "0" is the conversion's "unknown"; it names no line.
        int red = 0;
        if (kod != u"0") {
            if ((red = TraziBrRedaGFI(bil, 3, kod)) > 0) {
                bil.setCell(5, red, pret);
                bil.setCell(6, red, tek);
                if (biljeska) bil.setCell(4, red, napomena);
            } else if ((red = TraziBrRedaGFI(rdg, 4, kod)) > 0) {
                rdg.setCell(6, red, pret);
                rdg.setCell(7, red, tek);
                if (biljeska) rdg.setCell(5, red, napomena);
            } else if ((red = TraziBrRedaGFI(dop, 2, kod)) > 0) {
                dop.setCell(3, red, pret);
                dop.setCell(4, red, tek);
            }
        }
        if (red == 0) bezReda << polja[aopKolona];
    }
    // Once at the end, so that a file of another form's codes is one message.
    if (!bezReda.isEmpty())
        poruke << QStringLiteral(
                      "Za %1 redaka s AOP oznakom program nije našao redak u "
                      "obrascu, pa nisu uvezeni (AOP: %2).")
                      .arg(bezReda.size())
                      .arg(bezReda.join(QStringLiteral(", ")));
    return poruke;
}

QStringList UvozTxtAop(GfiPod& gfi, const QStringList& linije, const PostavkeUvozaTxt& p) {
    const int aop = AopKolonaTxt(linije);
    if (aop == 0) return {QStringLiteral("Program nije našao niti jednu AOP oznaku")};
    const int prethodna = IznosKolonaTxt(aop, p);
    return TxtAopUGfi(gfi, linije, aop, prethodna, prethodna + 1, p);
}

QStringList UvozTxtAopIzDatoteke(GfiPod& gfi, const QString& put, const PostavkeUvozaTxt& p) {
    return UvozTxtAop(gfi, text::readCp1250Lines(put), p);
}

}  // namespace veltrano::gfi
