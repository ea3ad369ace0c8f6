-- The sample game: a scene of packaged images (the badge is shipped protected and comes
-- out of the file utility plain), a touch listener that moves the logo, the touch callbacks
-- that the native side calls, and the device information the native side reports.

local director = cc.Director:getInstance()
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

local status
if cc.Label then
  status = cc.Label:createWithTTF("", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 22)
  status:setPosition(size.width / 2, 80)
  scene:addChild(status, 1)
end
local function show(text)
  print(text)
  if status then status:setString(text) end
end

-- The native side reports every touch that begins or ends, in design coordinates.
KelbrinCallback = {
  onTouchBegan = function(x, y) show(string.format("touch began at %d, %d", x, y)) end,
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
  show(string.format("%s, %s x %s points", model, w, h))
else
  show("no device information (" .. tostring(phoneState) .. ")")
end

director:runWithScene(scene)
