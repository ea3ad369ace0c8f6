-- The small script utilities: live-object test, message box, image preload (a protected
-- image included), directory creation and the empty test function.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local fileUtils = cc.FileUtils:getInstance()
local textures = director:getTextureCache()
director:runWithScene(cc.Scene:create())

for _, case in ipairs({{"nil", nil}, {"number", 1}, {"string", "x"}, {"table", {}}, {"function", print}}) do
  check.eq("C_IsUINode of a " .. case[1], C_IsUINode(case[2]), nil)
  check.eq("  ...gives the value nil", select("#", C_IsUINode(case[2])), 1)
end
check.eq("C_IsUINode with no argument", C_IsUINode(), nil)
check.eq("  ...gives the value nil", select("#", C_IsUINode()), 1)
local sprite = cc.Sprite:create("Images/logo.png")  -- nobody keeps it: gone with this frame
check.eq("C_IsUINode of a live sprite", C_IsUINode(sprite), 1)
check.eq("C_IsUINode of the director", C_IsUINode(director), 1)  -- any engine object counts

check.eq("C_MessageBox gives nothing", select("#", C_MessageBox("saved", "Game")), 0)
check.eq("C_MessageBox without a title", select("#", C_MessageBox("no title")), 0)
check.eq("C_Test gives nothing", select("#", C_Test()), 0)

local root = fileUtils:getWritablePath()
check.eq("C_CreateDir of a file's directories", C_CreateDir(root .. "saves/slot1/game.dat", 1), 1)
check.eq("  ...the directory exists", C_CreateDir(root .. "saves/slot1", 0), 1)
local f = io.open(root .. "saves/slot1/game.dat", "w")
check.ok("  ...and the file's name is free for the file", f ~= nil)
if f then f:close() end
check.eq("C_CreateDir of a whole path", C_CreateDir(root .. "cache//images\\big"), 1)
check.ok("  ...every level made", io.open(root .. "cache/images/big/x", "w") ~= nil)
check.eq("C_CreateDir where a file stands", C_CreateDir(root .. "saves/slot1/game.dat/x"), nil)
check.eq("C_CreateDir of nothing", C_CreateDir(""), nil)

check.eq("C_AddImageAsync of a missing image", C_AddImageAsync("Images/missing.png"), 1)
check.eq("C_AddImageAsync of a protected image", C_AddImageAsync("Images/badge.png"), 1)
check.eq("C_AddImageAsync of a plain image", C_AddImageAsync("Images/badge_plain.png"), 1)
check.eq("C_AddImageAsync of a directory", C_AddImageAsync("/tmp"), 1)
check.eq("getStringFromFile of a directory", fileUtils:getStringFromFile("/tmp"), "")

local function cached(name) return textures:getTextureForKey(fileUtils:fullPathForFilename(name)) end
check.everyFrame(function(frame)
  if frame == 2 then
    check.eq("C_IsUINode after the sprite is gone", C_IsUINode(sprite), nil)
    check.eq("  ...gives the value nil", select("#", C_IsUINode(sprite)), 1)
  end
  local protected, plain = cached("Images/badge.png"), cached("Images/badge_plain.png")
  if (protected and plain) or frame > 600 then
    check.ok("protected image loaded in the background", protected ~= nil)
    check.ok("plain image loaded in the background", plain ~= nil)
    if protected and plain then
      check.eq("same width", protected:getPixelsWide(), plain:getPixelsWide())
      check.eq("same height", protected:getPixelsHigh(), plain:getPixelsHigh())
      check.eq("a later synchronous load finds it", textures:addImage("Images/badge.png"), protected)
    end
    check.eq("no texture for the missing image", cached("Images/missing.png"), nil)
    check.finish()
    return true
  end
end)
