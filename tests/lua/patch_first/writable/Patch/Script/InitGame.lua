-- The patched first script: files under the writable directory's Patch win everywhere.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
check.eq("patched module wins", require("Script.answer"), "patched")
check.eq("packaged module still found", require("Script.only_packaged"), "packaged")
local fileUtils = cc.FileUtils:getInstance()
check.eq("full path of a patched file", fileUtils:fullPathForFilename("Script/answer.lua"),
  fileUtils:getWritablePath() .. "Patch/Script/answer.lua")
check.eq("patched text", fileUtils:getStringFromFile("Script/answer.lua"), 'return "patched"\n')
check.finish()
