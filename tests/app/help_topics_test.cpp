// Every help topic the program asks for opens from the place that asks for it, with the
// shipped help files.
#include <gtest/gtest.h>

#include <string>

#include "support/program_fixture.h"

namespace {

// Runs one key script per case from the program's start and checks that a help window stands on
// the screen: its frame corner, its status line, text in its first row and no message that a topic
// was not found. The topic itself is not compared with the page; it labels the case in the test's
// name and in failure output.
struct TopicCase {
  const char* topic;
  const char* keys;  // from the start of the program to F1 at the place of the topic
};

std::ostream& operator<<(std::ostream& out, const TopicCase& c) {
  return out << c.topic;
}

// The using declaration is needed because ::testing::Test has a Run of its own, which would make
// the plain call in the test body ambiguous.
class HelpTopicTest : public test_support::ProgramFixture,
                      public ::testing::TestWithParam<TopicCase> {
 public:
  using ProgramFixture::Run;
};

TEST_P(HelpTopicTest, OpensFromWhereTheProgramAsksForIt) {
  CopyDataFiles();
  const auto outcome = Run(GetParam().keys);
  // Keys that ran out mean the program was still waiting for input after F1, so the screen read
  // below is the one F1 left.
  ASSERT_TRUE(outcome.keysRanOut) << ScreenUtf8();
  EXPECT_EQ(Text(19, 6, 1), "\xC9") << ScreenUtf8();
  EXPECT_NE(Text(20, 21, 40).find("Abbruch mit (ESC)"), std::string::npos) << ScreenUtf8();
  EXPECT_NE(Text(20, 7, 40), std::string(40, ' ')) << ScreenUtf8();
  EXPECT_EQ(ScreenUtf8().find("nicht gefunden"), std::string::npos) << ScreenUtf8();
}

INSTANTIATE_TEST_SUITE_P(ProgramTopics, HelpTopicTest,
                         ::testing::Values(TopicCase{"Index", "xA<F1>"},
                                           TopicCase{"Hauptmenue", "x<F1>"},
                                           TopicCase{"Druck", "xD<F1>"},
                                           TopicCase{"Ausgabe-Medium", "xDU<F1>"},
                                           TopicCase{"Drucken_Ja", "xDU<Enter><F1>"},
                                           TopicCase{"WeiterDruck", "xDUK<polls:1>x<F1>"},
                                           TopicCase{"Mon_falsch", "xDM<C-y>0<Enter><F1>"},
                                           TopicCase{"FalschZeich", "xDS\xC3\xA4<Enter><F1>"}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // Ausgabe-Medium becomes Ausgabe_Medium.
                           std::string name = info.param.topic;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
