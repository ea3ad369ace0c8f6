-- The sample's download: fetches the URL named in download.conf to its save path and shows
-- the bytes received while the file arrives. Use: require("Script.Download").start(showText).
-- QORVANE_SAMPLE_URL, when set, names the URL instead (tools/run sets it to its own server).

-- Global, so that the completion call, which names its callback as Lua source, finds it.
Download = {}

local function readSettings()
  local text = cc.FileUtils:getInstance():getStringFromFile("download.conf") or ""
  local settings = {}
  for line in text:gmatch("[^\r\n]+") do
    local key, value = line:match("^%s*([%w_]+)%s*=%s*(.-)%s*$")
    if key then settings[key] = value end
  end
  return settings
end

-- showText(text) displays one line. Returns false when the settings name no URL.
function Download.start(showText)
  local settings = readSettings()
  local url = os.getenv("QORVANE_SAMPLE_URL")
  if url and url ~= "" then settings.url = url end
  if settings.url == nil or settings.url == "" then
    showText("download: no url in download.conf")
    return false
  end
  local save = settings.save or "download.bin"
  if save:sub(1, 1) ~= "/" then save = cc.FileUtils:getInstance():getWritablePath() .. save end

  local scheduler = cc.Director:getInstance():getScheduler()
  local entry
  local shown = -1
  function Download.onFinished(status, detail, path)
    if entry then scheduler:unscheduleScriptEntry(entry) end
    entry = nil
    if status ~= "ok" then
      showText("download failed: " .. settings.url)
    elseif detail ~= "" then
      showText("downloaded, but not saved (" .. detail .. "): " .. path)
    else
      print("saved " .. path)
      showText(string.format("downloaded %d bytes", C_Patch_getDownloaded()))
    end
  end

  showText("downloading " .. settings.url)
  C_Patch_download(settings.url, save, "Download.onFinished", "sample")
  entry = scheduler:scheduleScriptFunc(function()
    local count = C_Patch_getDownloaded()
    if count ~= shown then
      shown = count
      showText(string.format("received %d bytes", count))
    end
  end, 0.1, false)
  return true
end

return Download
