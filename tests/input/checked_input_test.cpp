/*
 * Pins down the two checks, MaskCheck and PruZahl, the fields that repeat their editing until such
 * a check passes, MaskInput and NumberInput, and the yes/no field. Keys are queued with Press
 * before the call and taken in order by the code under test. A test that queues too few uses the
 * resulting OutOfKeys to stop inside an open alert or field and look at the screen at that moment.
 * A rejected mask text or number beeps once and takes one more key, the answer to its alert.
 */
#include "input/checked_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/line_editor.h"
#include "input_fixture.h"
#include "machine/halt.h"

namespace input {
namespace {

constexpr std::string_view kWrongInput = "*** Falsche Eingabe! Bitte korrigieren! ***";

// The alert box's OK is answered with Enter.
constexpr char kCloseAlert = '\r';

using MaskCheckTest = InputTest;

// An X takes one digit and another mask character must stand in the text as it is, so "X-X"
// rejects "1+2". A text longer than the mask fails, as "123" does against "XX".
TEST_F(MaskCheckTest, Cases) {
  struct Case {
    std::string mask;
    std::string text;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"XXXX", "1990", true},  {"XXXX", "0800", true},   {"XXXX", "199X", false},
      {"XXXX", " 199", false}, {"XXXX", "+199", false},  {"XXXX", "$199", false},
      {"XXXX", "19a0", false}, {"XX.XX", "12.05", true}, {"XX.XX", "12,05", false},
      {"XX.XX", "12.0", true},  // only the text's own length is checked
      {"XX", "123", false},    {"XXXX", "", true},       {"X-X", "1+2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask + " / " + c.text);
    ClearKeys();
    // A key is queued just for the texts to be rejected: an alert on an accepted one would run out
    // of keys and fail the ASSERT_NO_THROW.
    if (!c.ok) Press({kCloseAlert});
    bool result = false;
    ASSERT_NO_THROW(result = MaskCheck(tk, c.mask, c.text));
    EXPECT_EQ(result, c.ok);
    EXPECT_EQ(Beeps(), c.ok ? 0 : 1);  // the warning's beep
  }
}

TEST_F(MaskCheckTest, WarningNamesTheMask) {
  tk.HelpTopic = "Jahr";
  EXPECT_THROW(MaskCheck(tk, "XXXX", "19X0"), OutOfKeys);  // the alert waits for its answer
  EXPECT_EQ(Text(2, 22, 52), "Achtung! " + std::string(kWrongInput));
  EXPECT_EQ(Text(2, 23, 14), "/// Maske:XXXX");
  EXPECT_EQ(Text(2, 24, 28), "/// Nur Ziffern erlaubt! ///");
  // The topic must read the same even though the alert was left by an exception and not by an
  // answer.
  EXPECT_EQ(tk.HelpTopic, "Jahr");
}

class MaskInputTest : public InputTest {
 protected:
  static constexpr int kColumn = 5;
  static constexpr int kRow = 2;
  // The prompt "Jahr? " takes 6 columns, so the field starts at column 11.
  static constexpr int kFieldColumn = kColumn + 6;

  void Input(std::string& text) {
    MaskInput(editor, "Jahr? ", "XXXX", text, kColumn, kRow, endKey);
  }

  uint8_t endKey = 0;
};

// With no key queued the first read throws, after the prompt and the field have been drawn.
TEST_F(MaskInputTest, EmptyYearShowsMask) {
  std::string text;
  EXPECT_THROW(Input(text), OutOfKeys);
  EXPECT_EQ(Text(kColumn, kRow, 10), "Jahr? XXXX");
  EXPECT_EQ(CursorColumn(), kFieldColumn);
}

// The missing fourth digit stays the mask's X, which the check rejects. After the alert the cursor
// is back on the field's first column, and the caller's text already holds "199X" when the keys
// run out.
TEST_F(MaskInputTest, IncompleteYearIsEditedAgain) {
  std::string text;
  Press({'1', '9', '9', '\r', kCloseAlert});
  EXPECT_THROW(Input(text), OutOfKeys);
  EXPECT_EQ(text, "199X");
  EXPECT_EQ(Text(kColumn, kRow, 10), "Jahr? 199X");
  EXPECT_EQ(CursorColumn(), kFieldColumn);
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(MaskInputTest, CorrectedYearIsReturned) {
  std::string text;
  // Enter is needed twice: the first ends the incomplete "199" and raises the alert, the second
  // ends the corrected year.
  Press({'1', '9', '9', '\r', kCloseAlert, '2', '0', '2', '4', '\r'});
  ASSERT_NO_THROW(Input(text));
  EXPECT_EQ(text, "2024");
  EXPECT_EQ(endKey, 13);
  EXPECT_EQ(Text(kColumn, kRow, 10), "Jahr? 2024");
}

TEST_F(MaskInputTest, EscDoesNotLeaveInvalidField) {
  std::string text = "19";
  Press({'\x1B', kCloseAlert});
  EXPECT_THROW(Input(text), OutOfKeys);
  EXPECT_EQ(text, "19XX");
  EXPECT_EQ(Beeps(), 1);

  // Once the four digits are complete the same key does leave the field, and the end key is 27.
  // The text is set again because the first part turned it into "19XX".
  ClearKeys();
  text = "19";
  Press({'\x1B', kCloseAlert, '1', '9', '9', '0', '\x1B'});
  ASSERT_NO_THROW(Input(text));
  EXPECT_EQ(text, "1990");
  EXPECT_EQ(endKey, 27);
}

TEST_F(MaskInputTest, ValidYearAcceptedUnchanged) {
  std::string text = "0800";
  Press({scan::kUp});
  ASSERT_NO_THROW(Input(text));
  EXPECT_EQ(text, "0800");
  // Up comes back as end key 5 and not as its scan code; Down is 24 in the tests below.
  EXPECT_EQ(endKey, 5);
  EXPECT_EQ(Beeps(), 0);
}

using PruZahlTest = InputTest;

// The expected position, counted from 1, also carries the verdict: a value below 1 means that the
// text is valid.
struct PruZahlCase {
  char kind;
  std::string text;
  int16_t errorPos;
};

std::ostream& operator<<(std::ostream& os, const PruZahlCase& c) {
  return os << c.kind << " \"" << c.text << "\"";
}

// The position is not always that of the offending character. In "1.5" the point is character 2,
// yet a whole number reports 1; "70000.5" gives 6 for 'i' but 5 for 'l'. The values are compared
// exactly, so a change to the conversion that merely shifts a position fails here.
TEST_F(PruZahlTest, Cases) {
  // clang-format off
  const std::vector<PruZahlCase> cases = {
    // whole numbers
    {'i', "12", 0},          {'i', "  7", 0},        {'i', "-7", 0},         {'i', "+7", 0},
    {'i', "$1F", 0},         {'i', "$1f", 0},        {'i', "-$10", 0},       {'l', "123456", 0},
    {'i', "", 1},            {'i', " ", 2},          {'i', "  ", 3},         {'i', "+", 2},
    {'i', "-", 2},           {'i', "$", 2},          {'i', "+$", 3},         {'i', "$G", 2},
    {'i', "x", 1},           {'i', "1a", 2},         {'i', "12a", 3},        {'i', "1 ", 2},
    {'i', "- 5", 2},         {'i', "5-", 2},
    // the bound applies only where the whole-number conversion fails
    {'i', "70000", 0},       {'i', "2147483647", 0}, {'l', "-2147483647", 0},
    {'i', "2147483648", 10}, {'l', "2147483648", 10}, {'i', "-2147483648", 10},
    {'l', "-2147483648", 10}, {'i', "99999999999", 10},
    {'i', "1.5", 1},         {'l', "1.5", 1},        {'i', "1e3", 1},
    {'i', "70000.5", 6},     {'l', "70000.5", 5},
    {'l', "3000000000.5", 10},
    {'i', "$FFFFFFFF", 0},   {'i', "$100000000", 10},
    // real numbers
    {'r', "1.5", 0},         {'r', "-2.25e3", 0},    {'r', " 7", 0},         {'r', "+1E-2", 0},
    {'r', "1e+5", 0},        {'r', "12", 0},         {'r', "1e999", 0},      {'r', "1e-999", 0},
    {'r', "1.", 2},          {'r', "1e", 2},         {'r', "1e+", 3},        {'r', "1.x", 3},
    {'r', "1,5", 2},         {'r', "abc", 1},        {'r', ".5", 1},         {'r', " ", 1},
    {'r', "+", 1},           {'r', "1.5 ", 4},       {'r', "1.5.", 4},
    // the position past the end moves back: an empty text passes as a real number
    {'r', "", 0},
  };
  // clang-format on
  for (const PruZahlCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c);
    ClearKeys();
    const bool valid = c.errorPos < 1;
    if (!valid) Press({kCloseAlert});
    // No case expects -99, so a position left unset is noticed.
    int16_t errorPos = -99;
    bool result = false;
    ASSERT_NO_THROW(result = PruZahl(tk, c.kind, c.text, errorPos));
    EXPECT_EQ(errorPos, c.errorPos);
    EXPECT_EQ(result, valid);
    EXPECT_EQ(Beeps(), valid ? 0 : 1);
  }
}

// This alert has no mask lines, so its text stands on row 24, two rows lower than the first line
// of MaskCheck's alert.
TEST_F(PruZahlTest, WarningText) {
  int16_t errorPos = 0;
  EXPECT_THROW(PruZahl(tk, 'i', "1a", errorPos), OutOfKeys);
  EXPECT_EQ(Text(2, 24, 52), "Achtung! " + std::string(kWrongInput));
  EXPECT_EQ(Row(23).substr(0, 2), "\xDA\xC4");  // a one-line box framed on rows 23 to 25
}

TEST_F(PruZahlTest, OtherKindEndsProgram) {
  int16_t errorPos = 0;
  // Caught by hand because the exit code and the message are checked too. The message is empty:
  // the error text goes to the screen instead.
  try {
    PruZahl(tk, 'x', "1", errorPos);
    FAIL() << "the program went on";
  } catch (const machine::Halt& halt) {
    EXPECT_EQ(halt.exitCode, 0);
    EXPECT_EQ(halt.message, "");
  }
  // Line end on row 25, the message, another line end: the screen scrolled twice.
  EXPECT_EQ(Row(24), "Fehler : Parameteruebergabe an PruZahl nicht {i,r}");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(Beeps(), 0);
}

class NumberInputTest : public InputTest {
 protected:
  static constexpr int kColumn = 10;
  static constexpr int kRow = 7;
  // The prompt "Monat: " takes 7 columns, so the field starts at column 17.
  static constexpr int kFieldColumn = kColumn + 7;

  void Input(int16_t& value, int16_t width = 2) {
    NumberInput(editor, "Monat: ", value, width, kColumn, kRow, endKey);
  }

  uint8_t endKey = 0;
};

TEST_F(NumberInputTest, ShowsPromptAndValue) {
  int16_t value = 11;
  EXPECT_THROW(Input(value), OutOfKeys);
  EXPECT_EQ(Text(kColumn, kRow, 9), "Monat: 11");
  EXPECT_EQ(CursorColumn(), kFieldColumn);
}

TEST_F(NumberInputTest, FaultIsMarked) {
  int16_t value = 0;
  // "1a" fails at position 2, and the character there is shown as "!".
  Press({'1', 'a', '\r', kCloseAlert});
  EXPECT_THROW(Input(value), OutOfKeys);
  EXPECT_EQ(Text(kFieldColumn, kRow, 2), "1!");
  EXPECT_EQ(Beeps(), 1);

  ClearKeys();
  value = 0;
  // The key \x19 empties the field, so nothing of "1!" is left when the 7 is typed. The accepted
  // number is then drawn again, right-aligned in its two columns.
  Press({'1', 'a', '\r', kCloseAlert, '\x19', '7', '\r'});
  ASSERT_NO_THROW(Input(value));
  EXPECT_EQ(value, 7);
  EXPECT_EQ(endKey, 13);
  EXPECT_EQ(Text(kFieldColumn, kRow, 2), " 7");
}

TEST_F(NumberInputTest, Results) {
  struct Case {
    const char* name;
    int16_t value;
    int16_t width;
    Keys keys;
    int16_t expectValue;
    uint8_t expectEndKey;
    // The field after the number was accepted, written anew in decimal and right-aligned to the
    // width: "$10" in three columns becomes " 16".
    std::string expectField;
  };
  const std::vector<Case> cases = {
      {"empty field is 0", 5, 2, {'\x19', '\r'}, 0, 13, " 0"},
      {"typed over with Down", 3, 2, {'1', '2', scan::kDown}, 12, 24, "12"},
      {"negative", 4, 3, {'\x19', '-', '3', scan::kUp}, -3, 5, " -3"},
      {"unchanged with ESC", 9, 2, {'\x1B'}, 9, 27, " 9"},
      {"hexadecimal", 0, 3, {'$', '1', '0', '\r'}, 16, 13, " 16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearKeys();
    int16_t value = c.value;
    Press(c.keys);
    ASSERT_NO_THROW(Input(value, c.width));
    EXPECT_EQ(value, c.expectValue);
    EXPECT_EQ(endKey, c.expectEndKey);
    EXPECT_EQ(Text(kFieldColumn, kRow, c.width), c.expectField);
    // None of the cases raises an alert, so their key lists hold no answer to one.
    EXPECT_EQ(Beeps(), 0);
  }
}

class YesNoInputTest : public InputTest {
 protected:
  static constexpr int kColumn = 10;
  static constexpr int kRow = 8;
  // The prompt "Grafik? : " takes 10 columns, so the field starts at column 20.
  static constexpr int kFieldColumn = kColumn + 10;

  void Input(uint8_t& answer) { YesNoInput(editor, "Grafik? : ", answer, kColumn, kRow, endKey); }

  uint8_t endKey = 0;
};

// J, T and Y mean yes and N and F no, in either case, and the last one typed counts. A blank flips
// the answer, so two of them bring 0 back to 0. The keys x, \x84, Left and F2 beep and change
// nothing, while F1 does not beep. A wrong key raises no alert here, so no closing key follows it.
TEST_F(YesNoInputTest, Answers) {
  struct Case {
    uint8_t answer;
    Keys keys;
    uint8_t expectAnswer;
    uint8_t expectEndKey;
    int expectBeeps;
  };
  // clang-format off
  const std::vector<Case> cases = {
    {0, {'J', '\r'}, 1, 13, 0}, {0, {'j', '\r'}, 1, 13, 0}, {0, {'T', '\r'}, 1, 13, 0},
    {0, {'t', '\r'}, 1, 13, 0}, {0, {'Y', '\r'}, 1, 13, 0}, {0, {'y', '\r'}, 1, 13, 0},
    {1, {'N', '\r'}, 0, 13, 0}, {1, {'n', '\r'}, 0, 13, 0}, {1, {'F', '\r'}, 0, 13, 0},
    {1, {'f', '\r'}, 0, 13, 0}, {1, {'j', 'n', '\r'}, 0, 13, 0},
    {0, {' ', '\r'}, 1, 13, 0}, {0, {' ', ' ', '\r'}, 0, 13, 0}, {1, {' ', '\x1B'}, 0, 27, 0},
    {0, {'x', '\r'}, 0, 13, 1}, {0, {'\x84', '\r'}, 0, 13, 1},
    {1, {scan::kLeft, '\r'}, 1, 13, 1}, {1, {scan::kF2, '\r'}, 1, 13, 1},
    {0, {scan::kF1, 'y', '\r'}, 1, 13, 0},
    {1, {scan::kUp}, 1, 5, 0}, {0, {scan::kDown}, 0, 24, 0}, {0, {'\x1A'}, 0, 26, 0},
    {1, {'\n'}, 1, 10, 0}, {0, {'\x1B'}, 0, 27, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The braces turn the uint8_t into a number, which would otherwise be printed as a character.
    // Taking the first key requires that no case has an empty key list.
    SCOPED_TRACE(testing::Message() << "answer " << int{c.answer} << " first " << c.keys[0]);
    ClearKeys();
    uint8_t answer = c.answer;
    Press(c.keys);
    ASSERT_NO_THROW(Input(answer));
    EXPECT_EQ(answer, c.expectAnswer);
    EXPECT_EQ(endKey, c.expectEndKey);
    EXPECT_EQ(Beeps(), c.expectBeeps);
    // "Ja" is padded to four columns so that nothing of the longer "Nein" stays visible.
    EXPECT_EQ(Text(kFieldColumn, kRow, 4), c.expectAnswer == 1 ? "Ja  " : "Nein");
  }
}

TEST_F(YesNoInputTest, BlankFlipsWhatIsShown) {
  uint8_t answer = 0;
  EXPECT_THROW(Input(answer), OutOfKeys);
  EXPECT_EQ(Text(kColumn, kRow, 14), "Grafik? : Nein");
  EXPECT_EQ(CursorColumn(), kFieldColumn);
  // Each round queues one blank and then runs out of keys. The flipped answer has reached the
  // caller's variable by then, so the next call starts from it and shows the opposite: 0 becomes
  // 1, then 0, then 1.
  for (const std::string shown : {"Ja  ", "Nein", "Ja  "}) {
    Press(" ");
    EXPECT_THROW(Input(answer), OutOfKeys);
    EXPECT_EQ(answer, shown == "Ja  " ? 1 : 0);
    EXPECT_EQ(Text(kFieldColumn, kRow, 4), shown);
    EXPECT_EQ(CursorColumn(), kFieldColumn);
  }
}

}  // namespace
}  // namespace input
