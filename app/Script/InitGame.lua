-- The sample game: a scene of packaged images (the badge is shipped protected and comes
-- out of the file utility plain, and is drawn in the HSL colour mode), a touch listener that
-- moves the logo, a text box to type a name into, the touch callbacks that the native side
-- calls, the device information the native side reports, and sound: music from launch on and
-- an effect on each touch.

local director = cc.Director:getInstance()

-- The two event projects load in the background; the music waits for them. The build writes
-- them outside the packaged files: QORVANE_SAMPLE_SOUND names where (tools/run sets it).
local soundDir = os.getenv("QORVANE_SAMPLE_SOUND")
if soundDir == nil or soundDir == "" then soundDir = "Sound" end
C_Sound_init({}, "music.fev", "effects.fev", soundDir)
C_Sound_playMusic("music/main/theme")
local size = director:getWinSize()
local scene = cc.Scene:create()

local background = cc.Sprite:create("Images/background.png")
background:setPosition(size.width / 2, size.height / 2)
background:setScale(10)
scene:addChild(background, -1)

local logo = cc.Sprite:create("Images/logo.png")
logo:setPosition(size.width / 2, size.height / 2 + 120)
scene:addChild(logo)

local badge = cc.Sprite:create("Images/badge.png")
badge:setPosition(size.width / 2, 200)
scene:addChild(badge)

-- Each touch turns the badge's hue a sixth of the way round.
local hue = 1 / 3
badge:setHSLEnabled(true)
local function tintBadge()
  badge:setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, hue)
end
tintBadge()

-- A touch on the text box opens it for typing; a touch elsewhere closes it, and its text
-- shows where it was typed.
local nameBox = ccui.TextBox:create({width = 400, height = 50})
nameBox:setPlaceHolder("touch here and type your name")
nameBox:setFontSize(28)
nameBox:setColor(cc.c3b(255, 230, 120))
nameBox:setMaxLength(24)
nameBox:setPosition(size.width / 2, 330)
scene:addChild(nameBox, 2)

local font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local function textLine(y)
  local label = cc.Label:createWithTTF("", font, 24)
  label:setPosition(size.width / 2, y)
  scene:addChild(label, 1)
  return function(text)
    print(text)
    label:setString(text)
  end
end
local showDevice = textLine(size.height - 60)
local showDownload = textLine(size.height - 110)
local show = textLine(80)
show("touch the screen")

-- The native side reports every touch that begins or ends, in design coordinates.
KelbrinCallback = {
  onTouchBegan = function(x, y)
    show(string.format("touch began at %d, %d", x, y))
    hue = (hue + 1 / 6) % 1
    tintBadge()
    C_Sound_playSound("effects/ui/tap")
  end,
  onTouchEnded = function(x, y) show(string.format("touch ended at %d, %d", x, y)) end,
}

local listener = cc.EventListenerTouchOneByOne:create()
listener:registerScriptHandler(function(touch)
  local p = touch:getLocation()
  logo:setPosition(p.x, p.y)
  return true
end, cc.Handler.EVENT_TOUCH_BEGAN)
listener:registerScriptHandler(function(touch)
  local p = touch:getLocation()
  logo:setPosition(p.x, p.y)
end, cc.Handler.EVENT_TOUCH_MOVED)
director:getEventDispatcher():addEventListenerWithSceneGraphPriority(listener, logo)

local ok, phoneState = LuaObjcBridge.callStaticMethod("AppController", "getPhoneState")
if ok then
  for key, value in string.gmatch(phoneState, "([%w_]+)=([^,]*)") do print(key .. ": " .. value) end
  local model = string.match(phoneState, "device_model=([^,]*)") or "?"
  local w = string.match(phoneState, "device_width=([^,]*)") or "?"
  local h = string.match(phoneState, "device_height=([^,]*)") or "?"
  local os = string.match(phoneState, "os_name=([^,]*)") or "?"
  local version = string.match(phoneState, "os_ver=([^,]*)") or "?"
  showDevice(string.format("%s, %s %s, %s x %s points", model, os, version, w, h))
else
  showDevice("no device information (" .. tostring(phoneState) .. ")")
end

require("Script.ScrollRows")(scene)

-- A patch-style download of the file named in download.conf, with its progress.
require("Script.Download").start(showDownload)

director:runWithScene(scene)
