-- The ui widgets that keep or lose their place on screen while disabled, as scripts make them:
-- their classes, creation with the usual arguments, and the enabled flag passed through a view
-- to what it holds.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)

local cells = "Images/cells.png"
local descriptions = {
  Widget = "Widget", CheckBox = "CheckBox", Slider = "Slider", LoadingBar = "LoadingBar",
  TextAtlas = "LabelAtlas", TextBMFont = "TextBMFont", ScrollView = "ScrollView", ListView = "ListView",
  PageView = "PageView",
}
for class, description in pairs(descriptions) do
  local made = ccui[class] and ccui[class]:create()
  check.eq("ccui." .. class .. ":create()", made and made:getDescription(), description)
end

-- The usual arguments, and calls that give nothing.
local box = ccui.CheckBox:create(cells, cells, cells, cells, cells)
check.eq("a check box of five images", box:getContentSize().width, 16)
check.ok("and a texture kind", ccui.CheckBox:create(cells, cells, cells, cells, cells, 0) ~= nil)
check.eq("a check box of four images", select("#", ccui.CheckBox:create(cells, cells, cells, cells)), 0)
check.eq("a sprite-frame kind that is not one", select("#", ccui.CheckBox:create(cells, cells, cells, cells, cells, 2)), 0)
box:setSelectedState(true)
check.eq("setSelectedState", box:getSelectedState(), true)

local slider = ccui.Slider:create()
check.eq("a slider takes no arguments", select("#", ccui.Slider:create(cells)), 0)
slider:loadBarTexture(cells)
slider:loadProgressBarTexture(cells, 0)
slider:loadSlidBallTextures(cells, cells, cells)
slider:setPercent(40.9)
check.eq("setPercent truncates", slider:getPercent(), 40)
check.eq("the slider takes the bar's size", slider:getContentSize().width, 16)

check.eq("a loading bar at its percent", ccui.LoadingBar:create(cells, 30):getPercent(), 30)
check.eq("a loading bar of an image", ccui.LoadingBar:create(cells):getPercent(), 0)
check.eq("a loading bar with a table", select("#", ccui.LoadingBar:create({})), 0)

local atlas = ccui.TextAtlas:create("0101", cells, 8, 8, "0")
check.eq("a text atlas as wide as its cells", atlas:getContentSize().width, 32)
check.eq("its text", atlas:getStringValue(), "0101")
check.eq("a text atlas without its start", select("#", ccui.TextAtlas:create("01", cells, 8, 8)), 0)
atlas:setStringValue("1")
check.eq("setStringValue", atlas:getContentSize().width, 8)

local text = ccui.TextBMFont:create("AA", "Images/font.fnt")
check.eq("a bitmap-font text as wide as its advances", text:getContentSize().width, 18)
text:setText("A")
check.eq("setText", text:getStringValue(), "A")
check.eq("a bitmap-font text without its font", select("#", ccui.TextBMFont:create("AA")), 0)

check.eq("ccui.Widget:create with an argument", select("#", ccui.Widget:create(1)), 0)

-- The views hold what they are given, and pass the enabled flag to it.
local list = ccui.ListView:create()
local button = ccui.Button:create()
list:pushBackCustomItem(button)
list:pushBackCustomItem(slider)
check.eq("getItem", list:getItem(1), slider)
check.eq("getItem beyond the items", list:getItem(2), nil)
check.eq("getItems", #list:getItems(), 2)
local scroll = ccui.ScrollView:create()
scroll:addChild(atlas)
check.eq("the scroll view's child is in its inner container", atlas:getParent(), scroll:getInnerContainer())
local pages = ccui.PageView:create()
pages:addWidgetToPage(box, 0, true)
local page = ccui.Layout:create()
pages:addPage(page)
page:addChild(text)
for _, view in ipairs({list, scroll, pages}) do scene:addChild(view) end

for _, view in ipairs({list, scroll, pages}) do view:setEnabled(false) end
for name, held in pairs({button = button, slider = slider, atlas = atlas, ["check box"] = box, text = text}) do
  check.eq("the " .. name .. " is disabled with its view", held:isEnabled(), false)
end
list:setEnabled(true)
check.eq("and enabled with it", slider:isEnabled(), true)

check.everyFrame(function(frame)
  if frame == 2 then
    check.eq("a held widget lives on with its view", slider:getPercent(), 40)
    check.finish()
    return true
  end
end)
