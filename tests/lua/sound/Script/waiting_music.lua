-- Music asked for when no initialisation ever comes waits for one, however often it is
-- asked for: as one request, on one thread; the process still ends when the run does.
local sound = ...
local check = sound.check

-- The threads of this process now.
local function threads()
  local f = io.open("/proc/self/status", "r")
  local n = tonumber(f:read("*a"):match("\nThreads:%s*(%d+)"))
  f:close()
  return n
end

local before = threads()
check.eq("playMusic before any init gives 1", C_Sound_playMusic("game/loop/theme"), 1)
check.eq("another one gives 1", C_Sound_playMusic("game/loop/other"), 1)
local given = 0
for _ = 1, 2000 do given = given + (C_Sound_playMusic("game/loop/theme") or 0) end
check.eq("2000 more give 1 each", given, 2000)
check.ok("  ...and wait on one thread at most", threads() - before <= 1)
check.finish()
