-- The engine's script bindings as game scripts meet them: objects whose native side is gone,
-- wrong argument counts, and the bridge to native class methods.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)

-- An object nobody retains is freed with the frame's autorelease pool; its userdata stays
-- but answers nothing, and a new object never comes back through it.
local orphan = cc.Sprite:create("Images/logo.png")
local kept = cc.Sprite:create("Images/logo.png")
scene:addChild(kept)
orphan:setTag(7)
check.eq("live sprite answers", orphan:getTag(), 7)
kept:setTag(3)
check.eq("same object, same userdata", scene:getChildByTag(3), kept)

check.eq("missing file gives no sprite", cc.Sprite:create("Images/none.png"), nil)
check.eq("wrong argument count gives nothing", select("#", kept:getTag(1, 2)), 0)
check.eq("wrong argument type gives nothing", select("#", kept:setTag({})), 0)
local w, h = kept:getContentSize().width, kept:getContentSize().height
check.eq("content size from the texture", w .. "x" .. h, "256x256")
kept:setPosition(cc.p(10, 20))
local x, y = kept:getPosition()
check.eq("position from a point table", x .. "," .. y, "10,20")

-- Colour parts are whole numbers kept to their low byte, whatever a script hands over.
local colourCases = {
  {"in range", cc.c3b(255, 128, 0), "255 128 0"},
  {"past a byte", cc.c3b(300, 256, 511), "44 0 255"},
  {"negative", cc.c3b(-1, -256, -2.5), "255 0 254"},
  {"fractions truncated", cc.c3b(1.9, 254.99, 0.5), "1 254 0"},
  {"huge and not a number", cc.c3b(1e30, -1e30, 0 / 0), "255 0 0"},
}
for _, case in ipairs(colourCases) do
  kept:setColor(case[2])
  local c = kept:getColor()
  check.eq("colour " .. case[1], c.r .. " " .. c.g .. " " .. c.b, case[3])
end

local ok, code = LuaObjcBridge.callStaticMethod("NoSuchClass", "getPhoneState")
check.eq("unknown class", tostring(ok) .. " " .. tostring(code), "false -2")
ok, code = LuaObjcBridge.callStaticMethod("AppController", "noSuchMethod")
check.eq("unknown method", tostring(ok) .. " " .. tostring(code), "false -3")
ok, code = LuaObjcBridge.callStaticMethod("AppController")
check.eq("missing method name", tostring(ok) .. " " .. tostring(code), "false -1")
local state
ok, state = LuaObjcBridge.callStaticMethod("AppController", "getPhoneState")
check.eq("getPhoneState answers", ok, true)
check.ok("device information starts with udid=", string.sub(state, 1, 5) == "udid=")

check.everyFrame(function(frame)
  if frame == 2 then
    check.eq("freed object answers nothing", select("#", orphan:getTag()), 0)
    check.eq("kept object still answers", kept:getTag(), 3)
    kept:removeFromParent()
  elseif frame == 3 then
    check.eq("object freed after removal answers nothing", select("#", kept:getTag()), 0)
    check.finish()
    return true
  end
end)
