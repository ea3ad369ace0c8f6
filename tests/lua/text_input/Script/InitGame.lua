-- Typing through the events file: a touch opens the text box's native field, which takes the
-- typed text until a touch elsewhere ends its editing; then a text field attached to the
-- keyboard takes it. Also the script methods of the text box, the edit box and the button.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
KelbrinCallback = {onTouchBegan = function() end, onTouchEnded = function() end}
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)

-- The script methods' argument rules.
local box = ccui.TextBox:create({width = 300, height = 40})
check.ok("create with a size", box ~= nil)
check.eq("create with a string", select("#", ccui.TextBox:create("300x40")), 0)
check.eq("create with two sizes", select("#", ccui.TextBox:create({}, {})), 0)
check.eq("the default size", ccui.TextBox:create():getVirtualRenderer():getContentSize().width, 100)
check.eq("the size asked for", box:getVirtualRenderer():getContentSize().height, 40)
check.eq("a text box is a widget", box:getDescription(), "TextBox")

local function shownHeight(fontSize)
  local b = ccui.TextBox:create()
  b:setText("Hg")
  b:setFontSize(fontSize)
  return b:getVirtualRendererSize().height
end
check.eq("setFontSize truncates 2.9 to 2", shownHeight(2.9), shownHeight(2))
check.ok("and 2 is not 3", shownHeight(2) ~= shownHeight(3))
check.eq("setFontSize with a string number", shownHeight("30"), shownHeight(30))
check.eq("setFontSize without a size", select("#", box:setFontSize()), 0)

local fresh = ccui.TextBox:new()
check.eq("new: no edit box", fresh:getVirtualRenderer(), nil)
check.eq("new: no text", fresh:getStringValue(), "")
check.eq("new: no length", fresh:getMaxLength(), 0)
check.eq("initWithSize", fresh:initWithSize({width = 50}), true)
check.eq("initWithSize: a missing height reads 0", fresh:getVirtualRenderer():getContentSize().height, 0)
check.eq("initWithSize without a size", select("#", fresh:initWithSize()), 0)

box:setMaxLength(12.7)
check.eq("getMaxLength", box:getMaxLength(), 12)
check.eq("getMaxLength with an argument", select("#", box:getMaxLength(1)), 0)
local size = box:getVirtualRenderer():getInputSize()
local own = box:getVirtualRendererSize()
check.eq("cc.EditBox getInputSize: width", size.width, own.width)
check.eq("cc.EditBox getInputSize: height", size.height, own.height)
check.eq("getInputSize with an argument", select("#", box:getVirtualRenderer():getInputSize(1)), 0)

local button = ccui.Button:create()
button:setEnabled(false)
check.eq("ccui.Button setEnabled", button:isEnabled(), false)
button:setEnabled()
check.eq("setEnabled with no argument", button:isEnabled(), false)
button:setEnabled(true, true)
check.eq("setEnabled with two arguments", button:isEnabled(), false)
button:setEnabled(nil)
check.eq("setEnabled(nil) reads false", button:isEnabled(), false)
button:setEnabled(true)
check.eq("setEnabled(true)", button:isEnabled(), true)
button:setEnabled(1)
check.eq("setEnabled with a number", button:isEnabled(), true)

local text = ccui.Text:create("abc", "", 20)
check.eq("ccui.Text", text:getStringValue(), "abc")
text:setEnabled(false)
check.eq("a disabled text keeps its text", text:getStringValue(), "abc")
check.eq("ccui.Text create with a missing size", select("#", ccui.Text:create("abc", "")), 0)

-- Text boxes whose edit box a script took away; they are checked in a later frame, after the
-- frame's pool has freed the edit boxes.
local emptied = ccui.TextBox:create()
emptied:removeAllChildren()
local robbed = ccui.TextBox:create()
robbed:removeChild(robbed:getVirtualRenderer())
scene:addChild(emptied)
scene:addChild(robbed)
local function checkLeftWithoutEditBox(name, b)
  b:setText("abc")
  b:setMaxLength(3)
  check.eq(name .. ": no text", b:getStringValue(), "")
  check.eq(name .. ": no length", b:getMaxLength(), 0)
  check.eq(name .. ": no edit box", b:getVirtualRenderer(), nil)
end

-- The typing, as the events file (text_input.events) does it.
box:setPosition(320, 600)
box:setPlaceHolder("name")
scene:addChild(box)

local field = ccui.TextField:create("say something", "", 20)
field:setPosition(320, 300)
scene:addChild(field)
local fieldEvents = {}
field:addEventListenerTextField(function(sender, event) fieldEvents[#fieldEvents + 1] = event end)

local ticks = 0
check.everyFrame(function()
  ticks = ticks + 1
  if ticks == 2 then
    checkLeftWithoutEditBox("removeAllChildren", emptied)
    checkLeftWithoutEditBox("removeChild of its renderer", robbed)
  elseif ticks == 28 then
    check.eq("the text box's text", box:getStringValue(), "h\u{e9}llo \u{6e38}! #1")
    check.eq("the edit box reads the same", box:getVirtualRenderer():getText(), "h\u{e9}llo \u{6e38}! #1")
    -- The widget took its size from the shown text as it entered the scene, empty then.
    check.ok("the shown text has a size", box:getVirtualRendererSize().width > 0)
    check.eq("the widget's size stays", box:getContentSize().width, 0)
    check.eq("attach the text field", field:attachWithIME(), true)
  elseif ticks == 50 then
    check.eq("the text field's text", field:getStringValue(), "abx")
    check.eq("its events", table.concat(fieldEvents, " "), "0 2 3 2")
    check.eq("the text box kept its text", box:getStringValue(), "h\u{e9}llo \u{6e38}! #1")
    check.eq("detach", field:detachWithIME(), true)
  elseif ticks == 70 then
    check.eq("typing without a keyboard", field:getStringValue(), "abx")
    check.finish()
    return true
  end
end)
