-- Keyboard events: a pressed key code 8 deletes one character backwards in the text field
-- that has the keyboard, after the listeners, whatever they did; the events' two methods.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local dispatcher = director:getEventDispatcher()
local scene = cc.Scene:create()
director:runWithScene(scene)

local font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local field = cc.TextFieldTTF:textFieldWithPlaceHolder("type here", font, 20)
scene:addChild(field)
check.eq("a new field holds no text, only its placeholder", field:getString(), "")

local function key(code, pressed)
  dispatcher:dispatchEvent(cc.EventKeyboard:new(code, pressed))
end

-- The events' methods.
local e = cc.EventKeyboard:new(8, true)
check.eq("isPressed", e:isPressed(), true)
check.eq("getKeyCode", e:getKeyCode(), 8)
check.eq("released", cc.EventKeyboard:new(65, false):isPressed(), false)
check.eq("isPressed with an extra argument", select("#", e:isPressed(1)), 0)
check.eq("getKeyCode with an extra argument", select("#", e:getKeyCode(1)), 0)
check.eq("isPressed on a node", select("#", cc.EventKeyboard.isPressed(scene)), 0)
check.eq("new without the flag", select("#", cc.EventKeyboard:new(8)), 0)

-- Without the keyboard nothing is deleted.
field:setString("abc")
key(8, true)
check.eq("no field attached", field:getString(), "abc")

check.eq("attaches", field:attachWithIME(), true)
local cases = {
  -- text before, key code, pressed, text after
  {"abc", 8, true, "ab"},
  {"abc", 8, false, "abc"},       -- a release deletes nothing
  {"abc", 9, true, "abc"},        -- nor does another key
  {"abc", 127, true, "abc"},
  {"a\u{e9}", 8, true, "a"},      -- a two-byte character goes whole
  {"\u{6e38}\u{620f}", 8, true, "\u{6e38}"},
  {"x\u{1f600}", 8, true, "x"},   -- four bytes
  {"a\128", 8, true, "a"},        -- a stray continuation byte alone
  {"a\226\130", 8, true, "a\226"},-- a cut sequence, one byte at a time
  {"", 8, true, ""},
}
for i, c in ipairs(cases) do
  field:setString(c[1])
  key(c[2], c[3])
  check.eq("case " .. i, field:getString(), c[4])
end

field:setString("abc")
key(8, true)
key(8, true)
check.eq("once per dispatch", field:getString(), "a")

-- After a listener that stops the event, which sees the text not yet deleted.
local heard = {}
local listener = cc.EventListenerKeyboard:create()
listener:registerScriptHandler(function(code, event)
  heard[#heard + 1] = code .. " " .. field:getString()
  event:stopPropagation()
end, cc.Handler.EVENT_KEYBOARD_PRESSED)
listener:registerScriptHandler(function(code) heard[#heard + 1] = "up " .. code end, cc.Handler.EVENT_KEYBOARD_RELEASED)
local second = cc.EventListenerKeyboard:create()
second:registerScriptHandler(function() heard[#heard + 1] = "second" end, cc.Handler.EVENT_KEYBOARD_PRESSED)
dispatcher:addEventListenerWithFixedPriority(listener, 1)
dispatcher:addEventListenerWithFixedPriority(second, 2)
field:setString("xyz")
key(8, true)
key(8, false)
check.eq("listeners heard", table.concat(heard, " | "), "8 xyz | up 8")
check.eq("deleted after a stopping listener", field:getString(), "xy")
dispatcher:removeEventListener(listener)
dispatcher:removeEventListener(second)

check.eq("detaches", field:detachWithIME(), true)
key(8, true)
check.eq("detached field keeps its text", field:getString(), "xy")

-- A field that goes while it has the keyboard leaves none attached.
local other = cc.TextFieldTTF:textFieldWithPlaceHolder("", "Thonburi", 20)
other:setString("q")
other:attachWithIME()
other = nil  -- nothing holds it: the autorelease pool frees it at the frame's end
local frames = 0
check.everyFrame(function()
  frames = frames + 1
  if frames == 2 then
    key(8, true)  -- reaches no freed field (the sanitizer build would see it)
    check.eq("the first field kept its text", field:getString(), "xy")
    check.finish()
    return true
  end
end)
