-- The HSL colour mode as scripts reach it: the sprite's and image view's methods give no
-- results (isColorHSLEnabled one boolean), the shader cache holds the HSL program and keeps
-- the same object through a reload, and HSL sprites draw in the running scene.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)

local cache = cc.ShaderCache:getInstance()
local program = cache:getProgram("ShaderPositionTextureColorHSL")
check.ok("the cache holds the HSL program", program ~= nil)
check.ok("a linked program", program:getProgram() > 0)
check.eq("reload gives no results", select("#", cache:reloadDefaultShaders()), 0)
check.ok("the same object after a reload", cache:getProgram("ShaderPositionTextureColorHSL") == program)
check.ok("rebuilt, not reset", program:getProgram() > 0)
check.eq("a second load keeps it", select("#", cache:loadDefaultShaders()), 0)
check.ok("still the same object", cache:getProgram("ShaderPositionTextureColorHSL") == program)

local sprite = cc.Sprite:create("Images/logo.png")
scene:addChild(sprite)
sprite:setPosition(100, 100)
local calls = {
  {"setHSLEnabled", function() return sprite:setHSLEnabled(true) end},
  {"setColorHSL 9", function() return sprite:setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1) end},
  {"setColorHSL 12", function() return sprite:setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0.5, 1, 1) end},
  {"setColorHSL 8", function() return sprite:setColorHSL(1, 0, 0, 0, 1, 0, 0, 0) end},
  {"drawColorHSL", function() return sprite:drawColorHSL() end},
}
for _, c in ipairs(calls) do
  local ok, n = pcall(function() return select("#", c[2]()) end)
  check.ok(c[1] .. " raises nothing", ok)
  check.eq(c[1] .. " gives no results", n, 0)
end

local view = ccui.ImageView:create("Images/logo.png")
scene:addChild(view)
check.eq("a new image view is not in the mode", view:isColorHSLEnabled(), false)
check.eq("setColorHSLEnabled gives no results", select("#", view:setColorHSLEnabled(true)), 0)
check.eq("isColorHSLEnabled", view:isColorHSLEnabled(), true)
check.eq("setColorHSL gives no results", select("#", view:setColorHSL(1, 0, 0, 0, 1, 0, 0, 0, 1, 0.25)), 0)
check.eq("a clone starts off", view:clone():isColorHSLEnabled(), false)
view:setScale9Enabled(true)
view:setColorHSLEnabled(false)
check.eq("with scale-9 the flag is still kept", view:isColorHSLEnabled(), false)

local frames = 0
check.everyFrame(function()
  frames = frames + 1
  if frames == 3 then
    check.ok("drawn frames", director:getTotalFrames() >= 2)
    check.finish()
    return true
  end
end)
