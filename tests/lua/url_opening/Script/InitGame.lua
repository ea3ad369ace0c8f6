-- Opening URLs and dialling: what forms a URL reaches the platform log as "open-url URL";
-- what does not, and every wrong call, leaves no line (expected-platform-log holds the lines).
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local app = cc.Application:getInstance()

local calls = {
  function() app:dial("110") end,                           -- tel://110
  function() app:dial("123 456") end,                       -- a blank forms no URL
  function() app:dial(10086) end,                           -- numbers read as their text
  function() app:openURL("https://example.com/a?b=c#d") end,
  function() app:openURL("") end,                           -- no URL
  function() app:openURL("no url at all") end,              -- no URL
  function() app:openURL("relative/path") end,              -- a URL, but no scheme to open it
  function() app:openURL("itms-apps://itunes.apple.com/app/id1") end,
  function() app:openURL("https://a.example", "extra") end, -- wrong count: nothing
  function() app:openURL() end,                             -- wrong count: nothing
  function() app:dial() end,                                -- wrong count: nothing
  function() app:openURL({}) end,                           -- does not convert: nothing
  function() app:openURL("http://\255\254/") end,           -- not UTF-8: nothing
  function() app:dial("\192") end,                          -- not UTF-8: nothing
  function() app:openURL(nil) end,                          -- nil reads as "": nothing
  function() cc.Application.openURL(nil, "https://no.self") end,  -- no application: nothing
}
for i, call in ipairs(calls) do
  local ok, err = pcall(call)
  check.ok("call " .. i .. " raises no error (" .. tostring(err) .. ")", ok)
  check.eq("call " .. i .. " gives no results", select("#", call()), 0)
end

C_MessageBox("saved \"game\"", "Game")

-- Acts of later frames carry their frame number: the third scheduled call runs in tick 2.
-- (Each call above runs twice, once under pcall and once counting its results.)
local frames = 0
check.everyFrame(function()
  frames = frames + 1
  if frames == 3 then
    app:openURL("mailto:someone@example.com")
    check.finish()
    return true
  end
end)
