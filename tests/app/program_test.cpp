// The program's start-up, introductory screen, main menu and end, run on the scripted
// machine.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace {

using test_support::ProgramTest;

// Drives the whole program with key scripts and then reads the screen, the cursor and how the run
// ended. Each Run starts the program afresh, so a script repeats the x that leaves the
// introductory screen, while files, stamp and adapter are set before it. An attribute byte has the
// background in its high half and the foreground in its low half: 0x31 is foreground 1 on
// background 3.
constexpr int kColourMenuText = 0x31;   // blue on cyan
constexpr int kColourHighlight = 0x1F;  // white on blue
constexpr int kColourHotLetter = 0x3E;  // yellow on cyan

class ProgramStartTest : public ProgramTest {};

TEST_F(ProgramStartTest, IntroductoryScreenShowsTheTextsAtTheirPlaces) {
  // With no keys the program stops at its first wait for input, which leaves the introductory
  // screen standing.
  const auto outcome = Run("");
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_EQ(Text(1, 1, 1), "\xC9");
  EXPECT_EQ(Text(80, 3, 1), "\xBC");
  EXPECT_EQ(RowText(2),
            "\xBA       Zandrovitalesk                                              1993"
            "       \xBA");
  EXPECT_EQ(Text(16, 8, 51), "Kalender fuer die Jahre 0 bis 9999 nach dem Prinzip");
  EXPECT_EQ(Text(16, 10, 52), "des Gregorianischen Kalenders. Dieser wurde erstmals");
  EXPECT_EQ(Text(16, 12, 47), "mit dem 15. Oktober 1582 und in Deutschland mit");
  EXPECT_EQ(Text(16, 14, 31), "dem 01. Maerz 1700 eingefuehrt.");
  EXPECT_EQ(Text(51, 16, 11), "Version 4.5");
  EXPECT_EQ(RowText(25), "weiter mit (ENTER)");
  EXPECT_EQ(Attr(1, 25), kColourMenuText);
  EXPECT_EQ(Attr(80, 25), kColourMenuText);  // cleared to the line end in the prompt colours
  EXPECT_EQ(Attr(16, 8), 0x07);
}

TEST_F(ProgramStartTest, AnyKeyLeadsToTheMainMenuUnderTheTitleLine) {
  const auto outcome = Run("x");
  EXPECT_TRUE(outcome.keysRanOut);
  const std::string title =
      "Zandrovitalesk, Orlanbek    K a l e n d e r   V. 4.5 Stand:5.3.1993 9:05";
  // The title is centred on 80 columns: its 72 characters leave 8 free, so it starts in column 8 /
  // 2 + 1 = 5.
  const int column = (80 - static_cast<int>(title.size())) / 2 + 1;
  EXPECT_EQ(Text(column, 2, static_cast<int>(title.size())), title);
  EXPECT_EQ(Text(10, 25, 14), "Anzeige_auf_Bs");
  EXPECT_EQ(Text(37, 25, 5), "Druck");
  EXPECT_EQ(Text(55, 25, 4), "Jahr");
  // The bar covers the hot letter too, so the selected entry's first cell has the highlight
  // instead of yellow.
  EXPECT_EQ(Attr(10, 25), kColourHighlight);
  EXPECT_EQ(Attr(37, 25), kColourHotLetter);
  EXPECT_EQ(Attr(38, 25), kColourMenuText);
  EXPECT_EQ(Attr(55, 25), kColourHotLetter);
  EXPECT_EQ(Attr(79, 25), kColourMenuText);
  EXPECT_EQ(RowText(8), "");  // the work area is cleared
}

TEST_F(ProgramStartTest, EscInTheMainMenuEndsWithACleanScreen) {
  const auto outcome = Run("x<Esc>");
  // Unread keys would not show here: false says the program ended by itself instead of waiting for
  // more input.
  EXPECT_FALSE(outcome.keysRanOut);
  EXPECT_FALSE(outcome.halted);
  EXPECT_EQ(outcome.exitCode, 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowText(row), "") << "row " << row;
  EXPECT_EQ(Attr(1, 1), 0x07);
  EXPECT_EQ(Cursor().column, 1);
  EXPECT_EQ(Cursor().row, 1);
  EXPECT_FALSE(Cursor().hidden);
}

TEST_F(ProgramStartTest, TitleShowsTheProgramFilesStamp) {
  // The stamp is given as year, month, day, hour, minute, but the title puts the day first.
  SetProgramStamp({1993, 12, 14, 14, 30});
  Run("x");
  EXPECT_NE(RowText(2).find("Stand:14.12.1993 14:30"), std::string::npos) << RowText(2);
}

TEST_F(ProgramStartTest, MissingProgramFileEndsTheProgramAfterTheWarning) {
  SetNoProgramFile();
  auto outcome = Run("x");
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_NE(RowText(24).find("Achtung! Programm nicht im aktuellen Pfad!"), std::string::npos)
      << ScreenUtf8();
  // The same start again, now with the warning answered: the run counts as halted although the
  // exit code is 0, unlike the end by Esc.
  outcome = Run("x<Enter>");
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_TRUE(outcome.halted);
}

TEST_F(ProgramStartTest, ShortHolidayFileIsReportedBeforeTheIntroductoryScreen) {
  std::string file;
  for (int i = 0; i < 24; ++i) file += " 1 1\r\n";
  WriteFile("KALENDER.DAT", file);
  const auto outcome = Run("");
  EXPECT_TRUE(outcome.keysRanOut);
  EXPECT_NE(RowText(24).find("Achtung! Fehler in Kalenderdatei!"), std::string::npos)
      << ScreenUtf8();
  EXPECT_EQ(RowText(8), "");  // the introduction comes after the alert
  // This alert is not fatal: one Enter closes it and the introductory screen follows.
  Run("<Enter>");
  EXPECT_EQ(RowText(25), "weiter mit (ENTER)");
}

TEST_F(ProgramStartTest, BarReturnsToTheEntryUsedLast) {
  // The screen calendar, then ESC: the bar stands on Anzeige_auf_Bs again.
  Run("x<Enter><Esc>");
  EXPECT_EQ(Attr(10, 25), kColourHighlight);
  // The year dialog: the bar stands on Jahr afterwards.
  Run("xJ<Enter>");
  EXPECT_EQ(Attr(55, 25), kColourHighlight);
  // The entry that lost the bar must be back in its normal colours, hot letter first, so that only
  // one entry looks selected.
  EXPECT_EQ(Attr(10, 25), kColourHotLetter);
  EXPECT_EQ(Attr(11, 25), kColourMenuText);
}

TEST_F(ProgramStartTest, F1InTheMainMenuShowsTheMainMenuHelp) {
  CopyDataFiles();
  Run("x<F1>");
  EXPECT_EQ(Text(19, 6, 1), "\xC9");  // the help text window's double frame
  EXPECT_NE(RowText(21).find("Abbruch mit (ESC)"), std::string::npos) << ScreenUtf8();
  // The first Esc closes the help, the second ends the program from the main menu.
  const auto outcome = Run("x<F1><Esc><Esc>");
  EXPECT_EQ(outcome.exitCode, 0);
}

TEST_F(ProgramStartTest, MonochromeAdapterUsesTheMonochromeColours) {
  SetMonochrome();
  Run("x");
  EXPECT_EQ(Attr(10, 25), 0x0F);  // highlighted item 15 on 0
  // Column 38 is the second letter of Druck, past the hot letter, so it shows the plain menu
  // colour.
  EXPECT_EQ(Attr(38, 25), 0x70);  // menu text 0 on 7
}

}  // namespace
