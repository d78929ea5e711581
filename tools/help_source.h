#pragma once
// The help files "TAVOHELP.DAT" and "TAVOHELP.IND" from one readable source.
//
// Source format (UTF-8):
//   ; comment                 a line starting with ';' is ignored
//   @topic Name               starts a topic; 1 to 12 characters without blanks
//   @links Name Name ...      the topic list shown beside every page of the topic
//   @page                     ends the current page early
//   any other line            a text line of at most 40 characters
// Texts are paginated 13 lines to a page; empty lines at the end of a topic or before a
// @page are dropped. Umlauts and the other characters of code page 437 are converted;
// control characters are rejected except the arrows (codes 24 to 27), which the console
// shows as glyphs.
//
// Help text file: pages of 15 lines of 43 bytes: 40 bytes of text, a marker byte ('b' on
// line 1 of a topic's first page, 'e' on line 15 of its last page, blank otherwise) and
// CR LF, so that the file reads well in an editor. Lines 14 and 15 hold the topic list,
// the names separated by blanks, so that a name never runs from line 14 into line 15.
// Index file: per topic its name and its 0-based first page, each on a line ended by
// CR LF.
#include <string>
#include <string_view>

namespace datagen {

inline constexpr int kHelpTextWidth = 40;
inline constexpr int kHelpLineBytes = 43;
inline constexpr int kHelpPageLines = 15;
inline constexpr int kHelpTextLines = 13;
inline constexpr int kHelpPageBytes = kHelpLineBytes * kHelpPageLines;
inline constexpr int kHelpTopicNameMax = 12;
// The topic list is a vertical menu in a window of 15 rows.
inline constexpr int kHelpTopicListMax = 15;
// The help viewer loads at most 100 index entries.
inline constexpr int kHelpMaxTopics = 100;

struct HelpFiles {
  std::string text;   // TAVOHELP.DAT
  std::string index;  // TAVOHELP.IND
  std::string error;  // empty when the source was accepted
  bool Ok() const { return error.empty(); }
};

HelpFiles CompileHelp(std::string_view source);

}  // namespace datagen
