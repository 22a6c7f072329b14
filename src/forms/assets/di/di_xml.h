#pragma once

#include <QStringList>

#include "common/obrazac/opis_obrasca.h"

// The asset list's e-filing document and the checks before it.
namespace veltrano::di {

// The hidden controls through which the checks read the window's state: the
// remembered totals of the columns 4, 5, 8 and 9, as 15-digit number texts,
// and the start of the period.
QString ZapamcenoUkupno(int stupac);
QString PocetakRazdoblja();

// KontrolaUnosa: the 19 checks in order, one text per finding; nothing when
// `cb_kontrola` is not ticked.
QStringList KontrolaUnosa(const xml::ValueSource& v);

// The document from "ObrazacDI_2016_1.xml": the header, one `Stavka` per
// asset row in grid order (a trailing totals row is no asset), the totals as
// the sums of the asset rows, every amount to cents and the rate to three
// decimals; the name offered is NazivDokumenta of "Obrazac DI".
XmlDatoteka IzradiXmlDi(const xml::ValueSource& v);

// The export of the page: the document, the schema ObrazacDI v2-0 it meets.
IzvozStranice IzvozDi();

}  // namespace veltrano::di
