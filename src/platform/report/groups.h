#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/report/report.h"

// Master and detail records printed as groups: the forms' statements and
// contracts print a block per party or per debt, each with its own lines.
namespace veltrano::report {

// Each run of master records with the same `groupField` is a group: its
// header band and footer band show the fields of the group's first master
// record (items whose field is set), and between them the detail band
// prints once for each detail record linked to it (the detail's
// `detailKey` equal to the master's `masterKey`), in the detail file's
// order. A group without detail records still prints its header and footer.
struct Groups {
    std::shared_ptr<Pipeline> master;
    std::shared_ptr<Pipeline> detail;  // none: groups without lines
    QString groupField;
    QString masterKey, detailKey;
    Band header, lines, footer;
    // The page footer the groups' pages carry, as the report's other pages.
    Band pageFooter;
    // A group that would break over a page starts on the next one.
    bool keepTogether = true;
    // The traversal of the master: runs for each group with its first master
    // record and its own copy of the bands, which it may change.
    std::function<void(int record, SubReport& group)> onGroup;
};

// Opens both pipelines and puts the groups into the report, as sub-reports
// named "<name>.1", "<name>.2", ..., right after the sub-report `after`
// (at the end when there is none). Groups of that name already there are
// removed first. Throws veltrano::Error when a pipeline cannot be read.
void addGroups(Report& report, const QString& name, const QString& after, Groups& groups);
// Removes the groups of that name.
void removeGroups(Report& report, const QString& name);

}  // namespace veltrano::report
