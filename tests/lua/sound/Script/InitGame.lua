-- The sound service through the real client: runs the case named by QORVANE_SOUND_CASE
-- (a file beside this one) against the projects in QORVANE_SOUND_DIR, reading what the
-- kit did from the platform log at QORVANE_SOUND_LOG.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local here = debug.getinfo(1, "S").source:match("^@(.*/)") or "./"
local sound = {
  check = check,
  dir = os.getenv("QORVANE_SOUND_DIR"),
}

-- The platform log's lines so far, without their frame numbers, and the frames apart.
function sound.log()
  local lines, frames = {}, {}
  local f = io.open(os.getenv("QORVANE_SOUND_LOG"), "r")
  if f == nil then return lines, frames end
  for line in f:lines() do
    local frame, rest = line:match("^(%d+) (.*)$")
    lines[#lines + 1] = rest
    frames[#frames + 1] = tonumber(frame)
  end
  f:close()
  return lines, frames
end

-- How many lines equal line; and the frame of the first one (nil when none).
function sound.count(line)
  local n, first = 0, nil
  local lines, frames = sound.log()
  for i, l in ipairs(lines) do
    if l == line then
      n = n + 1
      first = first or frames[i]
    end
  end
  return n, first
end

function sound.lineCount() return #sound.log() end

-- The place in the log of the first line equal to line (nil when none).
function sound.place(line)
  for i, l in ipairs(sound.log()) do
    if l == line then return i end
  end
  return nil
end

-- Whether the load of the project file (in the sound directory) has not yet ended: calls
-- made before this gives true were made while it ran.
function sound.loading(file)
  local prefix = "sound-load " .. sound.dir .. "/" .. file .. " "
  for _, line in ipairs(sound.log()) do
    if line:sub(1, #prefix) == prefix then return false end
  end
  return true
end

-- Runs the steps in turn, one frame apart at least. A step returns false to be asked again
-- next frame, up to its limit of frames (600 unless given), anything else to go on; a step
-- with `hold` is asked on each of that many frames and then goes on.
function sound.steps(list)
  local index, waited = 1, 0
  check.everyFrame(function(frame)
    local step = list[index]
    if step == nil then
      check.finish()
      return true
    end
    local done = step.run(frame)
    waited = waited + 1
    local limit = step.hold or step.limit or 600
    if (step.hold or done == false) and waited < limit then return false end
    if not step.hold then check.ok(step.name .. " (within " .. limit .. " frames)", done ~= false) end
    index, waited = index + 1, 0
    return false
  end)
end

-- The number of values a call gives, and its first.
function sound.results(...) return select("#", ...), (...) end

local case = os.getenv("QORVANE_SOUND_CASE")
assert(loadfile(here .. case .. ".lua"))(sound)
