-- Rich text, the scroll view and the table view as scripts reach them: a fixed-size rich
-- text sized by its rows, wrong argument counts refused, a scroll view dragged by the events
-- file beyond its view and sliding back into its limits, and a table view fed by handlers.
local check = dofile(os.getenv("QORVANE_TEST_LIB"))
local director = cc.Director:getInstance()
local scene = cc.Scene:create()
director:runWithScene(scene)
local font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

local rich = ccui.RichText:create()
rich:ignoreContentAdaptWithSize(false)
rich:setSize(cc.size(200, 100))
rich:pushBackElement(ccui.RichElementText:create(1, cc.c3b(255, 0, 0), 255, "ab\ncd", font, 20))
rich:pushBackElement(ccui.RichElementCustomNode:create(2, cc.c3b(255, 255, 255), 255, cc.Node:create()))
rich:formatText()
local line = cc.Label:createWithTTF("ab", font, 20):getContentSize().height
check.eq("two rows high", rich:getVirtualRendererSize().height, 2 * line)
check.eq("as wide as the widget", rich:getVirtualRendererSize().width, 200)
check.eq("the widget keeps its size", rich:getSize().height, 100)
check.eq("a wrong count does nothing", select("#", rich:setSize()), 0)
check.eq("an element of wrong arguments is none",
         select("#", ccui.RichElementText:create(1, cc.c3b(0, 0, 0), 255, "x", font)), 0)
scene:addChild(rich)

local view = cc.ScrollView:create(cc.size(200, 200))
view:setDirection(cc.SCROLLVIEW_DIRECTION_VERTICAL)
view:setContentSize(cc.size(200, 600))
view:setPosition(100, 100)
view:setContentOffset(cc.p(0, -400))
check.eq("the lower limit", view:minContainerOffset().y, -400)
check.eq("the content size is the container's", view:getContentSize().height, 600)
check.eq("onTouchMoved is bound", type(cc.ScrollView.onTouchMoved), "function")
check.eq("onTouchMoved without a touch does nothing", select("#", view:onTouchMoved(nil, nil)), 0)
scene:addChild(view)
local offsets = {}
view:registerScriptHandler(function(v) offsets[#offsets + 1] = v:getContentOffset().y end, cc.SCROLLVIEW_SCRIPT_SCROLL)

local cells = 0
local table = cc.TableView:create(cc.size(100, 100))
table:registerScriptHandler(function() return 5 end, cc.NUMBER_OF_CELLS_IN_TABLEVIEW)
table:registerScriptHandler(function() return 30, 100 end, cc.TABLECELL_SIZE_FOR_INDEX)
table:registerScriptHandler(function(t, idx)
  cells = cells + 1
  return cc.TableViewCell:new()
end, cc.TABLECELL_SIZE_AT_INDEX)
table:reloadData()
check.eq("cells made", cells, 5)
check.eq("rows of 30", table:getContentSize().height, 150)
check.eq("a cell by index", table:cellAtIndex(2):getIdx(), 2)
check.eq("the table is a scroll view", table:getDirection(), cc.SCROLLVIEW_DIRECTION_VERTICAL)

local function find(list, value)
  for i, v in ipairs(list) do
    if v == value then return i end
  end
  return nil
end

-- The touch callbacks of the native side, which this test does not look at.
KelbrinCallback = {onTouchBegan = function() end, onTouchEnded = function() end}

-- Ticks come back to back, so the bounce's 0.15 s take as many of them as they take.
check.everyFrame(function(frame)
  if frame < 20 or (view:getContentOffset().y ~= 0 and frame < 2000) then return false end
  -- The starting move moved nothing; the next moved 20; the last, far outside the view, 320.
  local moved, outside = find(offsets, -380), find(offsets, -60)
  check.ok("moved by the drag", moved ~= nil)
  check.ok("followed the finger outside the view", outside ~= nil and moved ~= nil and outside > moved)
  check.eq("slid back into the limits", view:getContentOffset().y, 0)
  check.finish()
  return true
end)
