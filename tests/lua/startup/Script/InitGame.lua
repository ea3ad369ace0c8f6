-- Start-up as the launch sequence leaves it: search paths, LuaSocket, the script library,
-- the GL view's design resolution and the frame settings.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local fileUtils = cc.FileUtils:getInstance()

local paths = fileUtils:getSearchPaths()
check.eq("first search path", paths[1], fileUtils:getWritablePath() .. "Patch/")
check.ok("packaged files searched after it", #paths >= 2)

check.eq("socket", type(socket), "table")
check.eq("mime", type(mime), "table")
check.eq("socket.core loaded", package.loaded["socket.core"], socket)
check.eq("mime.core loaded", package.loaded["mime.core"], mime)
check.eq("socket.tcp", type(socket.tcp), "function")

-- The registration table, in order; each family's rows appear as the family is built.
local registered = {
  "C_StrGbkToUtf8", "C_StrUtf8ToGbk", "C_BufferGetInt8", "C_BufferGetInt16", "C_BufferGetInt32",
  "C_BufferGetUint8", "C_BufferGetUint16", "C_BufferGetUint32", "C_BufferGetFloat", "C_BufferGetDouble",
  "C_BufferGetString", "C_BufferGetBuffer", "C_BufferPackInt8", "C_BufferPackInt16", "C_BufferPackInt32",
  "C_BufferPackUint8", "C_BufferPackUint16", "C_BufferPackUint32", "C_BufferPackFloat", "C_BufferPackDouble",
  "C_BufferPackString", "C_BufferPackBuffer", "C_IsUINode", "C_MessageBox", "C_CompileRegex", "C_MatchRegex",
  "C_AddImageAsync", "C_CreateDir", "C_Test", "C_RC4Hash", "C_RC4Init", "C_RC4Crypt", "C_Patch_download",
  "C_Patch_getDownloaded",
}
for _, name in ipairs(registered) do check.eq(name, type(_G[name]), "function") end

check.eq("display stats", director:isDisplayStats(), false)
check.eq("animation interval", director:getAnimationInterval(), 1.0 / 60)

local glview = director:getOpenGLView()
local design = glview:getDesignResolutionSize()
check.eq("design width", design.width, 640)
check.eq("design height", design.height, 960)
check.eq("policy is show-all", glview:getResolutionPolicy(), 2)
check.eq("one GL view, the shell's", glview:getViewName(), "Qorvane")

-- QORVANE_EXPECT_VIEW: "frameW frameH viewportX viewportY viewportW viewportH scale"
local expected = {}
for n in string.gmatch(os.getenv("QORVANE_EXPECT_VIEW") or "", "[%d.]+") do expected[#expected + 1] = tonumber(n) end
if #expected == 7 then
  local frame, viewport = glview:getFrameSize(), glview:getViewPortRect()
  local function near(name, got, want) check.ok(name .. " " .. got .. " ~ " .. want, math.abs(got - want) < 0.01) end
  near("frame width", frame.width, expected[1])
  near("frame height", frame.height, expected[2])
  near("viewport x", viewport.x, expected[3])
  near("viewport y", viewport.y, expected[4])
  near("viewport width", viewport.width, expected[5])
  near("viewport height", viewport.height, expected[6])
  near("scale", glview:getScaleX(), expected[7])
  check.eq("uniform scale", glview:getScaleY(), glview:getScaleX())
else
  check.ok("QORVANE_EXPECT_VIEW given", false)
end
check.finish()
