// Scripted input: which lines are events, which are reported and skipped, and
// what the events do when their frame comes.
#include "engine/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputScript, BadLinesAreReportedAndNeverApplied) {
  struct Case {
    const char* line;
    bool good;
  };
  // Frame numbers must be whole, not negative and small enough to hold: 1e3 is read as 1000, while
  // 18446744073709551616, which is 2 to the 64th, is refused. Key codes stop at 255.
  const Case cases[] = {
      {"0 key down 68", true},
      {"12 key up 37 # a comment", true},
      {"0 text hello # world", true},  // typed text keeps its '#'
      {"0 text", true},                // typing nothing
      {"# only a comment", true},
      {"", true},
      {"3 quit", true},
      {"0 pad axis leftx -0.5", true},
      {"1e3 key down 40", true},  // a whole number, written another way
      {"0 text#x", false},        // the comment leaves "text" with nothing to type
      {"0 key down", false},
      {"0 key down 256", false},
      {"0 pointer 10", false},
      {"0 pointer nan 3", false},
      {"0 pad axis lefty inf", false},
      {"0 pad button", false},
      {"0 button#down", false},
      {"1e30 key down 68", false},
      {"nan key down 68", false},
      {"-nan key down 68", false},
      {"inf quit", false},
      {"-1 quit", false},
      {"2.5 quit", false},
      {"18446744073709551616 quit", false},
      {"0x10 quit", false},
      {"7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    pk::InputScript script;
    // Capturing must begin before the parse and end before the expectations, so that err holds the
    // parser's words alone.
    testing::internal::CaptureStderr();
    bool ok = script.parse(c.line, "t.input");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ok, c.good);
    EXPECT_EQ(err.empty(), c.good) << err;
    if (!c.good) {
      EXPECT_NE(err.find("t.input:1:"), std::string::npos) << err;
      EXPECT_EQ(script.size(), 0u);
    }
  }
}

TEST(InputScript, EventsApplyAtTheStartOfTheirFrame) {
  pk::InputScript script;
  testing::internal::CaptureStderr();
  // The third of the six lines is bad and is dropped alone, leaving five events. The quit of frame
  // 4 stands after the event of frame 1000, so events need not be written in frame order.
  script.parse("0 key down 68\n0 text ab#c\n0 text#x\n2 key up 68\n1000 key down 40\n4 quit\n",
               "t.input");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("t.input:3:"), std::string::npos);
  EXPECT_EQ(script.size(), 5u);
  pk::Input in;
  // Apply has to come before begin_frame, or the key would only be seen a frame later.
  EXPECT_TRUE(script.apply(0, in, 1));
  in.begin_frame();
  EXPECT_TRUE(in.check(68));
  EXPECT_EQ(in.text, "ab#c");
  EXPECT_TRUE(script.apply(1, in, 1));
  EXPECT_TRUE(script.apply(2, in, 1));
  in.begin_frame();
  EXPECT_FALSE(in.check(68));
  // False reports the quit of this frame only; a later call still applies its events and returns
  // true.
  EXPECT_FALSE(script.apply(4, in, 1));
  EXPECT_TRUE(script.apply(1000, in, 1));
  in.begin_frame();
  EXPECT_TRUE(in.check(40));
}

}  // namespace
