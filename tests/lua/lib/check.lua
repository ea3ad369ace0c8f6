-- Checks for script-level tests: one line per failure, then "N passed, N failed".
local check = {passed = 0, failed = 0}

local function show(v)
  if type(v) == "string" then return string.format("%q", v) end
  return tostring(v)
end

function check.eq(name, got, want)
  if got == want then
    check.passed = check.passed + 1
  else
    check.failed = check.failed + 1
    print("FAIL " .. name .. ": got " .. show(got) .. ", want " .. show(want))
  end
end

function check.ok(name, condition)
  check.eq(name, condition and true or false, true)
end

-- Runs fn(frame) on every frame, from the first drawn one; fn returns true when it is done.
function check.everyFrame(fn)
  local scheduler = cc.Director:getInstance():getScheduler()
  local frame = 0
  local id
  id = scheduler:scheduleScriptFunc(function()
    frame = frame + 1
    if fn(frame) then scheduler:unscheduleScriptEntry(id) end
  end, 0, false)
end

function check.finish()
  print(string.format("%d passed, %d failed", check.passed, check.failed))
  io.stdout:flush()
end

return check
