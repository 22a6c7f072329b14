/*
 * Reads RTF into the document model, carries it into a QTextDocument and back, and compares the
 * results. The first test changes nothing and expects an equal model; the second edits through a
 * cursor and checks the runs that come back.
 */
#include "platform/rtf/ui/rtf_text_document.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace veltrano::rtf;

TEST(RtfTextDocument, TheEditorShowsTheModelAndGivesItBackEqual) {
    const Document d = read(
        QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b\\fs22 ODLUKU\\b0\\par\\pard\\par"
                   "\\pard\\qj Dru\\'9atvo \\i je\\i0  \\ul ostvarilo\\ulnone :\\par"
                   "\\pard\\qr -\\tab Bilanca\\line druga\\par}"));
    QTextDocument editor;
    toTextDocument(d, editor);
    // The line break inside the last paragraph does not open a block, and the closing paragraph
    // mark does not add a fifth.
    EXPECT_EQ(editor.blockCount(), 4);
    // The editor's plain text shows a line break as a new line.
    EXPECT_EQ(editor.toPlainText(), d.plainText().replace(QChar(kLineBreak), u'\n'));
    EXPECT_TRUE(editor.firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(fromTextDocument(editor, QStringLiteral("Arial")), d);
}

TEST(RtfTextDocument, AnEditInTheEditorKeepsTheFormattingAround) {
    const Document d = read(QByteArray("{\\rtf1\\pard Iznos \\b <IZNOS>\\b0  EUR\\par}"));
    QTextDocument editor;
    toTextDocument(d, editor);
    QTextCursor c(&editor);
    // "Iznos " fills positions 0 to 5, so 6 to 13 selects exactly the seven characters of the bold
    // placeholder.
    c.setPosition(6);
    c.setPosition(13, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("100,00"));
    const Document edited = fromTextDocument(editor);
    ASSERT_EQ(edited.paragraphs.size(), 1u);
    ASSERT_EQ(edited.paragraphs[0].runs.size(), 3u);
    EXPECT_EQ(edited.paragraphs[0].runs[1].text, QStringLiteral("100,00"));
    EXPECT_TRUE(edited.paragraphs[0].runs[1].format.bold);
}
