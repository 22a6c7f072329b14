#pragma once

#include <QString>
#include <QStringView>
#include <QTime>
#include <array>
#include <optional>
#include <vector>

#include "forms/books/erv/erv_podaci.h"

namespace veltrano::erv {

// A stretch of a worked range in minutes from the start of the range's day
// (past 1440 on the next day).
struct Odsjecak {
    int od = 0;
    int kraj = 0;
    bool operator==(const Odsjecak&) const = default;
};

// What a start and an end of work give: the total hours, and the hours cells
// of the part in the worker's night window and of the parts in the three
// shifts (empty where the range does not reach them).
struct SatiDana {
    QString ukupno;
    QString noc;
    std::array<QString, 3> smjene;
    bool operator==(const SatiDana&) const = default;
};

// Minutes of a time of day, seconds dropped.
int MinuteDana(const QTime& t);

// Hours of a count of minutes with at most two decimals, a decimal comma
// and no trailing zeros ("8", "7,5", "8,17").
QString SatiTekst(int minute);

// The hours of an hours cell: the text before its first line break read
// with a decimal comma; 0 for an empty cell, nothing for one that is no
// number.
std::optional<double> SatiIzCelije(QStringView tekst);
// A sum of hours as the totals write it: at most two decimals, a decimal
// comma, no grouping ("168", "7,5").
QString ZbrojTekst(double sati);

// An hours cell: the hours, then for each stretch a line break and
// "(H:mm-H:mm)".
QString CelijaSati(const std::vector<Odsjecak>& odsjecci);

// Where the worked range from `od` to `kraj` overlaps a daily window from
// `pocetak` to `zavrsetak` (one that starts later than it ends runs past
// midnight; one that starts as it ends is empty): the stretches in the
// order they occur. A range whose end equals its start is 24 hours and
// gives the whole window as one stretch; touching is no overlap.
std::vector<Odsjecak> Preklapanje(const QTime& od, const QTime& kraj, const QTime& pocetak,
                                  const QTime& zavrsetak);

// The hours of a worked range: the total (24 hours when the end equals the
// start, past midnight when it is earlier), the night part in the window
// from `nocOd` to `nocDo`, and the shifts I to III, each from its start to
// the next shift's start.
SatiDana SatiRaspona(const QTime& od, const QTime& kraj, const QTime& nocOd, const QTime& nocDo,
                     const Smjene& smjene);

}  // namespace veltrano::erv
