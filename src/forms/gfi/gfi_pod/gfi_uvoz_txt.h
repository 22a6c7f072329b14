#pragma once

#include <QString>
#include <QStringList>

#include "forms/gfi/gfi_pod/gfi_okvir.h"

namespace veltrano {
class Grid;
}

// The text import of the financial-statements window: tab-separated lines
// with an AOP code and the two amounts of a statement line (and, in one
// order, the note), written straight into the balance sheet, the P&L and the
// additional data. The sums are not recomputed: the file carries its own.
namespace veltrano::gfi {

class GfiPod;

// The column orders of the dialog's rgKolone.
enum PoredakKolona {
    AopPrethodnaTekuca = 0,          // "AOP/Prethodna godina/Tekuća godina"
    AopBiljeskaPrethodnaTekuca = 1,  // "AOP/Rbr. bilješke/Prethodna godina/Tekuća godina"
    AopNtaKolona = 2,                // "AOP/n-ta kolona iza AOP kolone/n-ta kolona iza AOP kolone"
};

struct PostavkeUvozaTxt {
    int poredak = AopPrethodnaTekuca;
    int nta = 1;        // se_god1: the previous year's place after the AOP column
    int godina = 2013;  // se_god: the year of the statements in the file
};

// TraziBrRedaGFI, the search of a code in the conversion table, is the
// window's own (gfi_okvir.h).

// The code of the current form for a code of the year's form: the years
// 2012 to 2014 by column 1 of the conversion table, 2011 by any of its
// columns after the first (the table has no column of its own for it). "0"
// when the table does not know the code.
QString AopPretvori(Grid& sg_uvoz_txt, const QString& aop, int godina);

// The AOP column: the last field but the first of exactly three digits
// above 0, on the first line that has one; 0 when no line has one.
int AopKolonaTxt(const QStringList& linije);
// The previous year's column for the order; the current year's is the next.
int IznosKolonaTxt(int aopKolona, const PostavkeUvozaTxt& p);

// Writes the lines into the sheets from the columns given. Returns the
// messages for the user in order: one for each amount that is no number
// (that cell stays empty) and, at the end, one for the lines whose code no
// sheet has.
QStringList TxtAopUGfi(GfiPod& gfi, const QStringList& linije, int aopKolona, int prethodna,
                       int tekuca, const PostavkeUvozaTxt& p);
// The whole import of the lines; "Program nije našao niti jednu AOP oznaku"
// and nothing written when no line carries a code.
QStringList UvozTxtAop(GfiPod& gfi, const QStringList& linije, const PostavkeUvozaTxt& p);
// The same from a text file in code page 1250. Throws veltrano::Error naming
// the file when it cannot be read; the sheets are then untouched.
QStringList UvozTxtAopIzDatoteke(GfiPod& gfi, const QString& put, const PostavkeUvozaTxt& p);

}  // namespace veltrano::gfi
