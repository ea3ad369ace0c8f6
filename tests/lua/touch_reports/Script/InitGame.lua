-- Touch reports: KelbrinCallback hears touches that begin or end, truncated to whole GL
-- coordinates, before any listener; only while touch listeners exist.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local log = {}
KelbrinCallback = {
  onTouchBegan = function(x, y) log[#log + 1] = string.format("report began %d %d", x, y) end,
  onTouchEnded = function(x, y) log[#log + 1] = string.format("report ended %d %d", x, y) end,
}

local director = cc.Director:getInstance()
local scene = cc.Scene:create()
local node = cc.Node:create()
scene:addChild(node)
director:runWithScene(scene)

local dispatcher = director:getEventDispatcher()
local listener = cc.EventListenerTouchOneByOne:create()
listener:setSwallowTouches(true)
listener:registerScriptHandler(function(touch)
  log[#log + 1] = "listener began"
  return true
end, cc.Handler.EVENT_TOUCH_BEGAN)
listener:registerScriptHandler(function() log[#log + 1] = "listener moved" end, cc.Handler.EVENT_TOUCH_MOVED)
listener:registerScriptHandler(function() log[#log + 1] = "listener ended" end, cc.Handler.EVENT_TOUCH_ENDED)
listener:registerScriptHandler(function() log[#log + 1] = "listener cancelled" end, cc.Handler.EVENT_TOUCH_CANCELLED)
dispatcher:addEventListenerWithSceneGraphPriority(listener, node)

-- The events file (touch_reports.events) acts at these ticks; the checks run a frame later.
local expectations = {
  [12] = {"report began 120 759", "listener began", "report ended 120 759", "listener ended"},  -- a tap
  [22] = {"report began 20 700", "listener began", "listener moved", "listener moved"},        -- moves say nothing
  [32] = {"listener cancelled"},                                                              -- nor does a cancel
  [42] = {"report began 200 760", "listener began", "listener began",                        -- two fingers:
          "report ended 200 760", "listener ended", "listener ended"},                       -- one report each
  [52] = {"report began 20 -3", "listener began", "report ended 20 -72", "listener ended"},   -- toward zero
  [62] = {},                                                                                   -- no listener
}
local ticksSeen = 0
check.everyFrame(function()
  ticksSeen = ticksSeen + 1
  local want = expectations[ticksSeen]
  if want then
    check.eq("log at " .. ticksSeen, table.concat(log, " | "), table.concat(want, " | "))
    log = {}
  end
  if ticksSeen == 55 then dispatcher:removeEventListener(listener) end
  if ticksSeen == 62 then
    check.finish()
    return true
  end
end)
