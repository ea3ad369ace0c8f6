// Rows of a fixed-size rich text laid out with real FreeType labels: newline runs, overflows
// cut at ASCII and multibyte boundaries against a row-by-row reference made of whole-text
// labels, the container's size, and the rows that must end although nothing fits.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/2d/Label.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/renderer/Renderer.h"
#include "platform/engine/ui/UIRichText.h"
#include "tests/platform/engine/GLFixture.h"

using namespace cocos2d;
using ui::RichElementCustomNode;
using ui::RichElementText;
using ui::RichText;

namespace {

const ::testing::Environment* const gGL = ::testing::AddGlobalTestEnvironment(new enginetest::GLEnvironment());
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const float kSize = 20;
using Rows = std::vector<std::vector<std::string>>;

// Ends the test program when a layout has not come back within a few seconds or has grown
// the process by more than a few hundred megabytes: a layout that makes no progress would
// otherwise hang the run, starting rows without end, instead of failing it.
class LayoutDeadline {
 public:
  explicit LayoutDeadline(const char* what) : _what(what), _startBytes(residentBytes()), _watch([this] { watch(); }) {}
  ~LayoutDeadline() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _done = true;
    }
    _cv.notify_one();
    _watch.join();
  }

 private:
  static long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    return resident * 4096;
  }
  void watch() {
    const long kMaxGrowth = 300L << 20;
    std::unique_lock<std::mutex> lock(_mutex);
    for (int tick = 0; tick < 500; ++tick) {
      if (_cv.wait_for(lock, std::chrono::milliseconds(10), [this] { return _done; })) return;
      if (residentBytes() - _startBytes > kMaxGrowth) break;
    }
    std::fprintf(stderr, "layout of %s did not end\n", _what);
    std::_Exit(1);
  }
  const char* _what;
  long _startBytes;
  std::mutex _mutex;
  std::condition_variable _cv;
  bool _done = false;
  std::thread _watch;
};

float widthOf(const std::string& text) { return Label::createWithTTF(text, kFont, kSize)->getContentSize().width; }

RichText* fixedRichText(float width, float height) {
  RichText* rich = RichText::create();
  rich->ignoreContentAdaptWithSize(false);
  rich->setSize(Size(width, height));
  return rich;
}

void pushText(RichText* rich, const std::string& text) {
  rich->pushBackElement(RichElementText::create(1, Color3B(10, 20, 30), 200, text, kFont, kSize));
}

// The container's nodes by row (tag / 10) and place in the row (tag % 10); labels by their
// text, other nodes as "#".
Rows rowsOf(RichText* rich) {
  std::map<int, std::map<int, std::string>> byTag;
  for (Node* node : rich->getVirtualRenderer()->getChildren()) {
    auto* label = dynamic_cast<Label*>(node);
    byTag[node->getTag() / 10][node->getTag() % 10] = label != nullptr ? label->getString() : "#";
  }
  Rows rows;
  for (auto& row : byTag) {
    while (int(rows.size()) < row.first) rows.emplace_back();
    std::vector<std::string> texts;
    for (auto& node : row.second) texts.push_back(node.second);
    rows.push_back(texts);
  }
  return rows;
}

Rows layOut(float width, const std::vector<std::string>& elements) {
  RichText* rich = fixedRichText(width, 400);
  for (const std::string& text : elements) pushText(rich, text);
  rich->formatText();
  return rowsOf(rich);
}

// The row breaking done the long way, one label of the whole rest per step, for texts in
// which every cut makes progress.
void referenceRows(const std::string& text, float width, float* left, Rows* rows) {
  size_t newline = text.find('\n');
  if (newline != std::string::npos) {
    referenceRows(text.substr(0, newline), width, left, rows);
    rows->emplace_back();
    *left = width;
    referenceRows(text.substr(newline + 1), width, left, rows);
    return;
  }
  float w = widthOf(text);
  *left -= w;
  if (*left >= 0) {
    rows->back().push_back(text);
    return;
  }
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  int keep = int((1.0f - (-*left) / w) * float(n));
  size_t cut = 0;
  for (size_t chars = 0; cut < text.size(); ++cut) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) continue;
    if (chars++ == size_t(keep)) break;
  }
  if (keep >= 1) rows->back().push_back(text.substr(0, cut));
  rows->emplace_back();
  *left = width;
  referenceRows(text.substr(cut), width, left, rows);
}

// Whether text is a run of whole UTF-8 sequences.
bool wholeCharacters(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length =
        lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

class RichTextRowsTest : public ::testing::Test {
 protected:
  void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(RichTextRowsTest, EveryNewlineStartsARow) {
  struct Case {
    std::vector<std::string> elements;
    Rows rows;
  };
  const Case cases[] = {
      {{"ab\ncd"}, {{"ab"}, {"cd"}}},
      {{"\nab"}, {{""}, {"ab"}}},
      {{"ab\n"}, {{"ab"}, {""}}},
      {{"a\n\nb"}, {{"a"}, {""}, {"b"}}},
      {{"\n"}, {{""}, {""}}},
      {{"x", "a\nb", "c"}, {{"x", "a"}, {"b", "c"}}},
      {{"\xe4\xb8\x80\n\xe4\xba\x8c"}, {{"\xe4\xb8\x80"}, {"\xe4\xba\x8c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements.front());
    EXPECT_EQ(layOut(1000, c.elements), c.rows);
  }
}

TEST_F(RichTextRowsTest, AdaptingToTheContentKeepsOneLabelPerText) {
  RichText* rich = RichText::create();
  rich->ignoreContentAdaptWithSize(true);
  pushText(rich, "ab\ncd");
  pushText(rich, "ef");
  rich->formatText();
  EXPECT_EQ(rowsOf(rich), (Rows{{"ab\ncd", "ef"}}));
  Size size = rich->getVirtualRendererSize();
  EXPECT_EQ(size.width, widthOf("ab\ncd") + widthOf("ef"));
  EXPECT_EQ(size.height, Label::createWithTTF("ab\ncd", kFont, kSize)->getContentSize().height);
  EXPECT_TRUE(rich->getSize() == size);
}

TEST_F(RichTextRowsTest, OverflowsAreCutBetweenCharacters) {
  const std::string digits = "0123456789";
  const std::string cjk = "\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89\xe5\x9b\x9b\xe4\xba\x94\xe5\x85\xad\xe4\xb8\x83"
                          "\xe5\x85\xab\xe4\xb9\x9d\xe5\x8d\x81";  // the ten numerals one to ten
  // Two thirds of the whole label's width: keep = trunc((1 - 1/3) * 10) = 6.
  EXPECT_EQ(layOut(widthOf(digits) * 2 / 3, {digits}), (Rows{{"012345"}, {"6789"}}));
  EXPECT_EQ(layOut(widthOf(cjk) * 2 / 3, {cjk}), (Rows{{cjk.substr(0, 18)}, {cjk.substr(18)}}));

  struct Case {
    std::string text;
    float width;
  };
  const std::string prose = "The quick brown fox jumps over the lazy dog, and then some more words follow it.";
  const std::string mixed = "Score \xe5\xbe\x97\xe5\x88\x86 12 \xc3\xa9t\xc3\xa9 \xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89 "
                            "done \xf0\x9f\x98\x80 end";
  const Case cases[] = {
      {prose, 100}, {prose, 37}, {prose, 250}, {cjk, 45}, {cjk, 61}, {mixed, 50}, {mixed, 90},
      {prose + "\n" + mixed, 70}, {digits + cjk + digits, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
    Rows expected(1);
    float left = c.width;
    referenceRows(c.text, c.width, &left, &expected);
    Rows rows = layOut(c.width, {c.text});
    EXPECT_EQ(rows, expected);
    for (auto& row : rows) {
      for (auto& piece : row) EXPECT_TRUE(wholeCharacters(piece)) << piece;
    }
  }
}

TEST_F(RichTextRowsTest, RowsStackDownFromTheTopAndSizeTheContainer) {
  RichText* rich = fixedRichText(300, 100);
  rich->setVerticalSpace(5);
  pushText(rich, "first\nsecond");
  rich->formatText();
  const float h = Label::createWithTTF("first", kFont, kSize)->getContentSize().height;
  Node* container = rich->getVirtualRenderer();
  ASSERT_EQ(container->getChildrenCount(), 2);
  Node* first = container->getChildByTag(0);
  Node* second = container->getChildByTag(10);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getPosition().y, 100 - 5 - h);
  EXPECT_EQ(second->getPosition().y, 100 - 10 - 2 * h);
  EXPECT_TRUE(first->getAnchorPoint() == Vec2::ZERO);
  EXPECT_EQ(first->getColor().g, 20);
  EXPECT_EQ(first->getOpacity(), 200);
  // The renderer reports the rows' height without the spaces; the widget keeps its size.
  EXPECT_TRUE(rich->getVirtualRendererSize() == Size(300, 2 * h));
  EXPECT_TRUE(rich->getContentSize() == Size(300, 100));
  EXPECT_TRUE(container->getPosition() == Vec2(150, h));

  // Nodes of a row sit side by side; rows that do not fit go on below 0.
  RichText* tall = fixedRichText(300, 10);
  pushText(tall, "ab");
  pushText(tall, "cd\nef");
  tall->formatText();
  Node* cd = tall->getVirtualRenderer()->getChildByTag(1);
  ASSERT_NE(cd, nullptr);
  EXPECT_EQ(cd->getPosition().x, widthOf("ab"));
  EXPECT_LT(tall->getVirtualRenderer()->getChildByTag(10)->getPosition().y, 0);
}

// Unlike the other widgets, a disabled rich text is neither laid out nor drawn.
TEST_F(RichTextRowsTest, ADisabledRichTextIsHidden) {
  Renderer renderer;
  renderer.setProjection(Mat4::orthographic(0, enginetest::kViewSize, 0, enginetest::kViewSize, -1024, 1024));
  auto queued = [&](Node* node) {
    renderer.clear();
    node->visit(&renderer, Mat4::IDENTITY, true);
    const size_t count = renderer.getQueuedCount();
    renderer.clear();
    return count;
  };
  RichText* rich = fixedRichText(enginetest::kViewSize, enginetest::kViewSize);
  rich->setAnchorPoint(Vec2::ZERO);
  pushText(rich, "a\nb");
  rich->setEnabled(false);
  EXPECT_EQ(queued(rich), 0u);
  EXPECT_EQ(rich->getVirtualRenderer()->getChildrenCount(), 0);
  rich->setEnabled(true);
  EXPECT_GT(queued(rich), 0u);
  EXPECT_EQ(rich->getVirtualRenderer()->getChildrenCount(), 2);
}

// Rows that no character fits in, and texts after a node wider than the row: the layout ends
// with every byte placed once, in order.
TEST_F(RichTextRowsTest, RowsWithoutRoomStillEndAndKeepEveryByte) {
  struct Case {
    const char* what;
    float width;
    bool wideNodeFirst;
    std::string text;
    Rows rows;
  };
  const Case cases[] = {
      {"a first character wider than the row", 5, false, "W", {{"W"}}},
      {"wider characters in a narrow row", 5, false, "WiW", {{"W"}, {"i"}, {"W"}}},
      {"a zero-width row", 0, false, "abc", {{"a"}, {"b"}, {"c"}}},
      {"a negative width", -10, false, "ab", {{"a"}, {"b"}}},
      {"a zero-width row of multibyte text", 0, false, "\xe4\xb8\x80\xc3\xa9", {{"\xe4\xb8\x80"}, {"\xc3\xa9"}}},
      {"malformed bytes", 0, false, "\xe4\xb8" "a\x80" "b\xc3", {{"\xe4\xb8"}, {"a"}, {"\x80"}, {"b"}, {"\xc3"}}},
      // The wide node itself moves to a new row and leaves that row's space below 0.
      {"a text after a node wider than the row", 100, true, "ab", {{}, {"#"}, {"ab"}}},
      {"an empty text after a node wider than the row", 100, true, "", {{}, {"#", ""}}},
      {"a first character wider than the row after a wide node", 5, true, "W", {{}, {"#"}, {"W"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RichText* rich = fixedRichText(c.width, 100);
    Node* wide = Node::create();
    wide->setContentSize(Size(500, 30));
    if (c.wideNodeFirst) rich->pushBackElement(RichElementCustomNode::create(2, Color3B::WHITE, 255, wide));
    pushText(rich, c.text);
    {
      LayoutDeadline deadline(c.what);
      rich->formatText();
    }
    EXPECT_EQ(rowsOf(rich), c.rows);
  }
}

// Random byte strings, malformed UTF-8 most of them, in rows of a few widths: the pieces put
// together give the text back without its newlines, and no piece ends between a lead byte
// and the continuation bytes it announces.
TEST_F(RichTextRowsTest, EveryByteIsPlacedOnceAndInOrder) {
  const unsigned char alphabet[] = {'a', 'W', ' ', '\n', 0x80, 0xBF, 0xC3, 0xA9, 0xE4, 0xB8, 0xF0, 0x9F, 0xFF};
  std::mt19937 random(1234);
  const float widths[] = {0, 9, 33, 120};
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const int length = int(random() % 40);
    for (int i = 0; i < length; ++i) text += char(alphabet[random() % sizeof(alphabet)]);
    for (float width : widths) {
      SCOPED_TRACE(::testing::PrintToString(text) + " in " + std::to_string(width));
      RichText* rich = fixedRichText(width, 100);
      pushText(rich, text);
      {
        LayoutDeadline deadline("random bytes");
        rich->formatText();
      }
      // Each piece must be the next bytes of the text, past any newlines; where it ends, no
      // lead byte before it may still claim the byte after it.
      size_t at = 0;
      for (auto& row : rowsOf(rich)) {
        for (auto& piece : row) {
          while (piece.size() > 0 && at < text.size() && text[at] == '\n') ++at;
          ASSERT_EQ(text.compare(at, piece.size(), piece), 0) << "piece " << ::testing::PrintToString(piece);
          at += piece.size();
          if (at == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) continue;
          size_t lead = at;
          while (lead > 0 && at - lead < 3 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
          if (lead == 0) continue;
          const auto b = static_cast<unsigned char>(text[lead - 1]);
          const size_t announced = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
          EXPECT_LT(lead - 1 + announced, at) << "a cut at " << at << " splits the sequence at " << lead - 1;
        }
      }
      while (at < text.size() && text[at] == '\n') ++at;
      EXPECT_EQ(at, text.size()) << "bytes left out";
    }
  }
}

}  // namespace
