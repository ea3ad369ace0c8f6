// TableView: rows placed along the direction from the data source's sizes, and the touch
// handlers that pick the touched cell around the scroll view's own.
#include "platform/engine/extensions/TableView.h"

#include <algorithm>

#include "platform/engine/base/Touch.h"

namespace cocos2d {
namespace extension {

// A new cell has index -1 until reloadData gives it its row.
TableViewCell* TableViewCell::create() {
  return autoreleasedIfInit(new TableViewCell(), [](TableViewCell* c) { return c->init(); });
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& size, Node* container) {
  auto* table = new TableView();
  // The data source must be in place before reloadData asks it for rows, and the reload in turn
  // needs the container and direction set by the initialisation.
  table->_dataSource = dataSource;
  return autoreleasedIfInit(table, [&](TableView* t) {
    if (!t->initWithViewSize(size, container)) return false;
    t->reloadData();
    return true;
  });
}

bool TableView::initWithViewSize(const Size& size, Node* container) {
  if (!ScrollView::initWithViewSize(size, container)) return false;
  // The table registers itself as the scroll view's delegate and passes the calls on. The
  // qualified name is needed because the table's own setDelegate hides this one and stores the
  // user's delegate separately.
  ScrollView::setDelegate(this);
  setDirection(Direction::VERTICAL);
  return true;
}

// The order affects where each cell sits, so existing cells have to be laid out again. Without
// cells, the next reload picks up the new order.
void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (_vordering == order) return;
  _vordering = order;
  if (!_cells.empty()) reloadData();
}

// This does not lay the cells out again; that takes a call to reloadData.
void TableView::setDirection(Direction direction) { ScrollView::setDirection(direction); }

// The index must be a valid row, as it is not checked. Rows 50, 60 and 70 high start at 0, 50 and
// 110 and end at 180. With content 180 high filled from the top, row 0 sits at 180 - 0 - 50 = 130
// and row 2 at 0. Filled from the bottom, row 1 sits at 50.
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
  const float start = _cellsPositions[size_t(idx)];
  if (_direction == Direction::HORIZONTAL) return Vec2(start, 0);
  Vec2 offset(0, start);
  if (_vordering == VerticalFillOrder::TOP_DOWN) {
    const float cellHeight = _cellsPositions[size_t(idx) + 1] - start;
    offset.y = _container->getContentSize().height - start - cellHeight;
  }
  return offset;
}

ssize_t TableView::indexFromOffset(Vec2 offset) const {
  if (_cells.empty()) return -1;
  float along = _direction == Direction::HORIZONTAL ? offset.x : offset.y;
  // Container y grows upwards while rows filled from the top are measured downwards, so the
  // distance is taken from the content's top edge.
  if (_direction != Direction::HORIZONTAL && _vordering == VerticalFillOrder::TOP_DOWN) {
    along = _container->getContentSize().height - along;
  }
  // Points past the last row, such as the blank part when the rows do not fill the view, belong to
  // no row. Excluding the end value also means the search below finds a later start.
  if (along < _cellsPositions.front() || along >= _cellsPositions.back()) return -1;
  // The first start beyond the point belongs to the following row. With starts 0, 50, 110 and 180,
  // a distance of 60 finds 110 at index 2, so the row is 1.
  auto next = std::upper_bound(_cellsPositions.begin(), _cellsPositions.end(), along);
  return ssize_t(next - _cellsPositions.begin()) - 1;
}

// The steps build on each other: row starts give the content size, and the content height must be
// set before offsetFromIndex can place rows from the top.
void TableView::reloadData() {
  for (TableViewCell* cell : _cells) _container->removeChild(cell, true);
  _cells.clear();
  // The touched cell was among those just removed, so the pointer must not be kept.
  _touchedCell = nullptr;
  _cellsPositions.assign(1, 0.0f);
  const ssize_t count = _dataSource != nullptr ? _dataSource->numberOfCellsInTableView(this) : 0;
  for (ssize_t i = 0; i < count; ++i) {
    const Size size = _dataSource->tableCellSizeForIndex(this, i);
    _cellsPositions.push_back(_cellsPositions.back() + (_direction == Direction::HORIZONTAL ? size.width : size.height));
  }
  // The content is at least as large as the view. Rows totalling 180 in a view 200 high give
  // content 200 high, which puts a first row 50 high at 150, against the top edge when filled from
  // the top.
  Size content = _viewSize;
  if (_direction == Direction::HORIZONTAL) {
    content.width = std::max(_cellsPositions.back(), _viewSize.width);
  } else {
    content.height = std::max(_cellsPositions.back(), _viewSize.height);
  }
  setContentSize(content);
  // The first reload, or one after a change of direction, goes to the start: the left edge, or the
  // content's top. A view 200 high over content 500 high gets y = -300. Other reloads leave the
  // offset as it was.
  if (_oldDirection != _direction) {
    setContentOffset(_direction == Direction::HORIZONTAL ? Vec2::ZERO : Vec2(0, minContainerOffset().y));
    _oldDirection = _direction;
  }
  for (ssize_t i = 0; i < count; ++i) {
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, i);
    if (cell == nullptr) {
      _cells.push_back(nullptr);
      continue;
    }
    cell->setIdx(i);
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(i));
    // A cell that already has a parent is not added a second time.
    if (cell->getParent() == nullptr) _container->addChild(cell);
    _cells.push_back(cell);
  }
  // Rows without a cell are dropped, so a place in _cells may differ from the row number. This is
  // why cellAtIndex compares each cell's stored index.
  _cells.erase(std::remove(_cells.begin(), _cells.end(), nullptr), _cells.end());
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  for (TableViewCell* cell : _cells) {
    if (cell->getIdx() == idx) return cell;
  }
  return nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
  if (!isVisible()) return false;
  // The scroll view's handler goes first because it updates _touches, whose count decides what
  // happens to the highlight.
  const bool claimed = ScrollView::onTouchBegan(touch, event);
  if (_touches.size() == 1) {
    const ssize_t idx = indexFromOffset(_container->convertToNodeSpace(touch->getLocation()));
    _touchedCell = idx < 0 ? nullptr : cellAtIndex(idx);
    if (_touchedCell != nullptr && _tableViewDelegate != nullptr) {
      _tableViewDelegate->tableCellHighlight(this, _touchedCell);
    }
  } else if (_touchedCell != nullptr) {
    if (_tableViewDelegate != nullptr) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
  }
  return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
  ScrollView::onTouchMoved(touch, event);
  if (_touchedCell != nullptr && isTouchMoved()) {
    if (_tableViewDelegate != nullptr) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
  }
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  if (!isVisible()) return;
  // A cell still held here was neither dragged nor pinched away, so a release inside the view is a
  // tap. The highlight comes off before the delegate is told of the tap.
  if (_touchedCell != nullptr) {
    if (getViewRect().containsPoint(touch->getLocation()) && _tableViewDelegate != nullptr) {
      _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
      _tableViewDelegate->tableCellTouched(this, _touchedCell);
    }
    _touchedCell = nullptr;
  }
  ScrollView::onTouchEnded(touch, event);
}

// A cancelled touch only takes the highlight off; the cell is not reported as touched.
void TableView::onTouchCancelled(Touch* touch, Event* event) {
  ScrollView::onTouchCancelled(touch, event);
  if (_touchedCell != nullptr) {
    if (_tableViewDelegate != nullptr) _tableViewDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
  }
}

// Reached from the scroll view, whose delegate is this table. Without a table delegate the event
// is dropped.
void TableView::scrollViewDidScroll(ScrollView*) {
  if (_tableViewDelegate != nullptr) _tableViewDelegate->scrollViewDidScroll(this);
}

void TableView::scrollViewDidZoom(ScrollView*) {
  if (_tableViewDelegate != nullptr) _tableViewDelegate->scrollViewDidZoom(this);
}

}  // namespace extension
}  // namespace cocos2d
