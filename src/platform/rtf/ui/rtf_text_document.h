#pragma once

#include "platform/rtf/rtf.h"

class QTextDocument;

// The RTF model in the editor widget: a QTextDocument of one block per
// paragraph with its alignment, and the runs as character formats in the
// document's font.
namespace veltrano::rtf {

// Replaces the text document's contents by the model.
void toTextDocument(const Document& document, QTextDocument& target);
// The model of what the editor holds; the font name comes from `fontName`
// (the editor does not change it).
Document fromTextDocument(const QTextDocument& source,
                          const QString& fontName = Document{}.fontName);

}  // namespace veltrano::rtf
