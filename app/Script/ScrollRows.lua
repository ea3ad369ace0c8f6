-- A scroll view of a few rows right of the logo, dragged up and down by a finger; its first
-- row is a fixed-size rich text whose text breaks into rows of the view's width.
local font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
local rowHeight = 44

return function(scene)
  local width, height = 180, 300
  local names = {"Sword", "Shield", "Bow", "Potion", "Map", "Lantern", "Rope", "Key"}
  local view = cc.ScrollView:create(cc.size(width, height))
  view:setDirection(cc.SCROLLVIEW_DIRECTION_VERTICAL)
  view:setPosition(452, 380)

  local rich = ccui.RichText:create()
  rich:ignoreContentAdaptWithSize(false)
  rich:setSize(cc.size(width, 5 * rowHeight))
  rich:pushBackElement(ccui.RichElementText:create(1, cc.c3b(255, 220, 90), 255, "Inventory: ", font, 24))
  rich:pushBackElement(ccui.RichElementText:create(2, cc.c3b(140, 220, 255), 255,
    "drag the rows,\nthey follow the finger even outside the view", font, 20))
  rich:formatText()
  local top = rich:getVirtualRendererSize().height

  local content = top + #names * rowHeight
  view:setContentSize(cc.size(width, content))
  rich:setAnchorPoint(cc.p(0, 0))
  rich:setPosition(0, content - 5 * rowHeight)
  view:addChild(rich)
  for i, name in ipairs(names) do
    local label = cc.Label:createWithTTF(string.format("%d. %s", i, name), font, 28)
    label:setAnchorPoint(cc.p(0, 0.5))
    label:setPosition(16, content - top - (i - 0.5) * rowHeight)
    view:addChild(label)
  end
  -- The first rows in view.
  view:setContentOffset(cc.p(0, view:minContainerOffset().y))
  scene:addChild(view, 2)
  return view
end
