// The binary buffer codec as scripts call it: readers, packers, round trips and the calls
// that are refused with no results.
#include <gtest/gtest.h>

#include "tests/support/LuaScript.h"

namespace {

// Evaluates Lua expressions that call the buffer functions and compares their printed results with
// the expected text. Readers take a buffer and a position counted from 1 and give the value and
// its width; packers give a byte string and its length. A refused call gives no results, which
// prints as empty text. The last test feeds packed strings to the readers, so the two halves are
// also checked against each other.
TEST(BufferFunctions, ReadersGiveLittleEndianValuesAndTheirWidth) {
  LuaScript script;
  // The lowest byte comes first: 1 + 2*256 + 3*65536 + 4*16777216 = 67305985. Signed readers
  // reinterpret the same bits, so bytes 1 and 128 give 0x8001, which is 32769 unsigned and -32767
  // signed.
  expectEvals(script, {
      {"C_BufferGetUint32('\\1\\2\\3\\4', 1)", "67305985, 4"},
      {"C_BufferGetUint16('\\1\\2\\3\\4', 3)", "1027, 2"},
      {"C_BufferGetInt8('\\255', 1)", "-1, 1"},
      {"C_BufferGetUint8('\\255', 1)", "255, 1"},
      {"C_BufferGetInt32('\\255\\255\\255\\255', 1)", "-1, 4"},
      {"C_BufferGetUint32('\\255\\255\\255\\255', 1)", "4294967295, 4"},
      {"C_BufferGetInt16('\\0\\1\\128', 2)", "-32767, 2"},        // odd position
      {"C_BufferGetInt16('\\0\\1\\128', 2.9)", "-32767, 2"},      // position truncated
      {"C_BufferGetUint16('\\0\\1\\128', '2')", "32769, 2"},      // numeric string position
      {"C_BufferGetUint8('abc', 3)", "99, 1"},                    // the last byte
      {"C_BufferGetUint16(12, 1)", "12849, 2"},                   // the number's text, '1' '2'
      {"C_BufferGetDouble('\\0\\0\\0\\0\\0\\0\\240\\63', 1)", "1, 8"},
      {"C_BufferGetFloat('\\205\\204\\204\\61', 1)", "0.10000000149011612, 4"},  // widened exactly
      {"C_BufferGetString('abcdef', 2, 3)", "'bcd', 3"},
      {"C_BufferGetBuffer('a\\0b', 1, 3)", "'a\\x00b', 3"},
      {"C_BufferGetString('abc', 1, 0)", "'', 0"},
      {"C_BufferGetString('abc', 1, -3)", "'', -3"},
      {"C_BufferGetString(nil, 99, 0)", "'', 0"},  // a length of 0 looks at nothing else
  });
}

TEST(BufferFunctions, ReadsOutsideTheBufferAreRefused) {
  LuaScript script;
  // The whole value must fit, not just its first byte: four bytes from position 2 of 'abcd' would
  // end at 5. The largest position and length together exceed 32 bits, so a bounds check that
  // added them in an int would overflow. Packing nil is refused even for length 0, unlike reading
  // from it.
  expectEvals(script, {
      {"C_BufferGetUint32('\\1\\2\\3', 1)", ""},
      {"C_BufferGetInt32('abcd', 2)", ""},
      {"C_BufferGetUint8('abc', 0)", ""},
      {"C_BufferGetUint8('abc', 4)", ""},
      {"C_BufferGetUint8('', 1)", ""},
      {"C_BufferGetDouble('abcdefgh', -2147483648)", ""},
      {"C_BufferGetDouble('abcdefgh', 2147483647)", ""},
      {"C_BufferGetUint8(nil, 1)", ""},
      {"C_BufferGetUint8({}, 1)", ""},
      {"C_BufferGetString('abc', 2, 3)", ""},
      {"C_BufferGetString('abc', 0, 1)", ""},
      {"C_BufferGetBuffer('abc', 2147483647, 2147483647)", ""},
      {"C_BufferGetBuffer(true, 1, 1)", ""},
      {"C_BufferPackBuffer('abc', 4)", ""},
      {"C_BufferPackBuffer('abc', -1)", ""},
      {"C_BufferPackBuffer(nil, 0)", ""},
  });
}

TEST(BufferFunctions, PackersGiveBytesAndTheirCount) {
  LuaScript script;
  // Numbers are truncated toward zero, limited to the 32-bit range and then cut to their low
  // bytes: 70000 is 0x11170, so the 16-bit form keeps 0x1170, stored as 'p' and 0x11. The unsigned
  // 32-bit packer limits to 0..4294967295 instead, so -5 becomes 0, while -1 in the 8-bit one
  // gives 0xFF. PackString stops at a zero byte; PackBuffer keeps it.
  expectEvals(script, {
      {"C_BufferPackInt8(2.9)", "'\\x02', 1"},
      {"C_BufferPackInt8(-2.9)", "'\\xFE', 1"},
      {"C_BufferPackUint8(255)", "'\\xFF', 1"},
      {"C_BufferPackUint8(-1)", "'\\xFF', 1"},
      {"C_BufferPackInt8(300)", "',', 1"},  // 0x2C
      {"C_BufferPackInt8(3e9)", "'\\xFF', 1"},  // saturates to 2147483647 first
      {"C_BufferPackInt16(70000)", "'p\\x11', 2"},  // 0x1170
      {"C_BufferPackUint16(3e9)", "'\\xFF\\xFF', 2"},
      {"C_BufferPackInt32(-5)", "'\\xFB\\xFF\\xFF\\xFF', 4"},
      {"C_BufferPackInt32(-3e9)", "'\\x00\\x00\\x00\\x80', 4"},
      {"C_BufferPackInt32('12')", "'\\x0C\\x00\\x00\\x00', 4"},
      {"C_BufferPackInt32('abc')", "'\\x00\\x00\\x00\\x00', 4"},
      {"C_BufferPackInt32(0/0)", "'\\x00\\x00\\x00\\x00', 4"},
      {"C_BufferPackUint32(-5)", "'\\x00\\x00\\x00\\x00', 4"},
      {"C_BufferPackUint32(3e9)", "'\\x00^\\xD0\\xB2', 4"},  // 0xB2D05E00
      {"C_BufferPackUint32(1e10)", "'\\xFF\\xFF\\xFF\\xFF', 4"},
      {"C_BufferPackFloat(1)", "'\\x00\\x00\\x80?', 4"},
      {"C_BufferPackDouble(1)", "'\\x00\\x00\\x00\\x00\\x00\\x00\\xF0?', 8"},
      {"C_BufferPackString('a\\0b')", "'a', 1"},
      {"C_BufferPackString(12)", "'12', 2"},
      {"C_BufferPackString(nil)", "'', 0"},
      {"C_BufferPackBuffer('a\\0b', 3)", "'a\\x00b', 3"},
      {"C_BufferPackBuffer('abc', 0)", "'', 0"},
  });
}

TEST(BufferFunctions, PackedNumbersReadBack) {
  LuaScript script;
  // Comparing text lets NaN match itself and tells -0 from 0, which comparing numbers would not.
  const EvalCase doubles[] = {
      {"0/0", "nan"},       {"1/0", "inf"},          {"-1/0", "-inf"},
      {"-0.0", "-0"},       {"4.9e-324", "5e-324"},  // smallest subnormal
      {"0.1", "0.1"}, {"-1.7976931348623157e308", "-1.7976931348623157e+308"},
  };
  for (const EvalCase& c : doubles) {
    // The outer parentheses make Lua keep only the first result, dropping the width. The packer's
    // count is dropped too, because its call is not the last argument, so 1 stays the position.
    EXPECT_EQ(script.eval("(C_BufferGetDouble(C_BufferPackDouble(" + std::string(c.lua) + "), 1))"), c.expected)
        << c.lua;
  }
  // A float has 24 significant bits, so 16777217, which is 2^24 + 1, lies halfway between two
  // floats and goes to the even 16777216. 1e39 is beyond the largest float and becomes infinity.
  const EvalCase floats[] = {
      {"0.1", "0.10000000149011612"},
      {"1 + 2^-24", "1"},                      // halfway: ties to even, down
      {"1 + 3 * 2^-24", "1.000000238418579"},         // halfway: ties to even, up
      {"1e39", "inf"},  {"-1e39", "-inf"},     {"0/0", "nan"},  {"-0.0", "-0"},
      {"16777217", "16777216"},
  };
  for (const EvalCase& c : floats) {
    EXPECT_EQ(script.eval("(C_BufferGetFloat(C_BufferPackFloat(" + std::string(c.lua) + "), 1))"), c.expected)
        << c.lua;
  }
  // These calls have no outer parentheses, so the width shows after the value.
  const EvalCase integers[] = {
      {"C_BufferGetInt16(C_BufferPackInt16(-32768), 1)", "-32768, 2"},
      {"C_BufferGetUint16(C_BufferPackUint16(-1), 1)", "65535, 2"},
      {"C_BufferGetInt32(C_BufferPackInt32(2147483647), 1)", "2147483647, 4"},
      {"C_BufferGetUint32(C_BufferPackUint32(4294967295), 1)", "4294967295, 4"},
  };
  expectEvals(script, {std::begin(integers), std::end(integers)});
}

}  // namespace
