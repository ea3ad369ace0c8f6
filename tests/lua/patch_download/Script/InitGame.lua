-- The packaged first script of a patch download: downloads a new Script/InitGame.lua into the
-- writable directory's Patch folder, which the next start must run instead of this one.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local url = os.getenv("QORVANE_PATCH_URL")
local path = cc.FileUtils:getInstance():getWritablePath() .. "Patch/Script/InitGame.lua"

local existing = io.open(path, "rb")
check.ok("the packaged script runs only before the patch exists", existing == nil)
if existing then existing:close() end
check.eq("count before any download", C_Patch_getDownloaded(), 0)

local result
function onPatchDownloaded(...) result = {...} end
C_Patch_download(url, path, "onPatchDownloaded", "patch")

check.everyFrame(function(frame)
  if result == nil and frame < 2500 then return false end
  check.ok("completion called", result ~= nil)
  result = result or {}
  check.eq("status", result[1], "ok")
  check.eq("error text", result[2], "")
  check.eq("path", result[3], path)
  local file = io.open(path, "rb")
  local body = file and file:read("*a")
  if file then file:close() end
  check.ok("patch written", body ~= nil and body:find("the downloaded InitGame.lua ran", 1, true) ~= nil)
  check.eq("count after", C_Patch_getDownloaded(), body and #body or -1)
  check.finish()
  return true
end)
