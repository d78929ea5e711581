// The date entry check and its messages, shown in the alert box of the scripted machine.
#include "input/date_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/program_fixture.h"

namespace {

constexpr char kMaskLine1[] = "Achtung! ***  A C H T U N G !  Falsche Eingabe! ***";
constexpr char kMaskLine2[] = "/// Maske:XX.XX.XXXX ///";
constexpr char kMaskLine3[] = "/// Nur Ziffern erlaubt!  ///";
constexpr char kNoSuchThing[] = "Achtung! *** Mach keinen Mist, das gibt`s nicht! ***";
constexpr char kMonth[] = "Achtung! *** Denk doch mal nach, M e n s c h! ***";
constexpr char kDay[] = "Achtung! *** Tut mir leid, das kann nicht sein! ***";

struct DateCase {
  const char* text;
  bool valid;
  std::vector<std::string> alerts;  // the first line of each alert, in order
};

std::ostream& operator<<(std::ostream& out, const DateCase& c) {
  return out << '"' << c.text << '"';
}

class DateCheckTest : public test_support::ProgramFixture,
                      public ::testing::TestWithParam<DateCase> {};

// Every alert is answered with Enter; a snapshot before each answer shows the box.
TEST_P(DateCheckTest, ReportsEachFaultWithItsMessage) {
  const DateCase& c = GetParam();
  std::string keys;
  for (std::size_t i = 0; i < c.alerts.size(); ++i) keys += "<snap><Enter>";
  bool result = !c.valid;
  const auto outcome =
      RunToolkit(keys, [&](ui::Toolkit& tk) { result = input::CheckDateText(tk, c.text); });
  EXPECT_FALSE(outcome.keysRanOut) << "more alerts than expected";
  EXPECT_EQ(result, c.valid);
  ASSERT_EQ(Snapshots().size(), c.alerts.size());
  for (std::size_t i = 0; i < c.alerts.size(); ++i) {
    const auto& shown = Snapshots()[i];
    const int rows = c.alerts[i] == kMaskLine1 ? 3 : 1;
    EXPECT_EQ(shown.Text(2, 25 - rows, static_cast<int>(c.alerts[i].size())), c.alerts[i]);
    if (rows == 3) {
      EXPECT_EQ(shown.Text(2, 23, 24), kMaskLine2);
      EXPECT_EQ(shown.Text(2, 24, 29), kMaskLine3);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateCheckTest,
    ::testing::Values(DateCase{"29.02.2024", true, {}}, DateCase{"01.01.0000", true, {}},
                      DateCase{"31.12.9999", true, {}}, DateCase{"29.02.2000", true, {}},
                      DateCase{"29.02.2023", false, {kDay}}, DateCase{"29.02.1900", false, {kDay}},
                      DateCase{"31.04.2024", false, {kDay}}, DateCase{"00.05.2024", false, {kDay}},
                      DateCase{"01.13.2024", false, {kMonth}},
                      DateCase{"01.00.2024", false, {kMonth}},
                      DateCase{"1.1.2024", false, {kMaskLine1, kNoSuchThing}},
                      DateCase{" 1.01.2024", false, {kMaskLine1, kNoSuchThing}},
                      DateCase{"+1.01.2024", false, {kMaskLine1, kNoSuchThing}},
                      DateCase{"01-01-2024", false, {kMaskLine1, kNoSuchThing}},
                      // Longer texts are cut to ten characters; shorter ones are read as far
                      // as they go, a missing field counting 0.
                      DateCase{"01.01.2024xyz", true, {}}, DateCase{"01.01.", true, {}},
                      DateCase{"01.0", false, {kMonth}}),
    test_support::PrintedName{.numbered = true});

}  // namespace
