// The engine extension's table view: a scroll view whose container holds one cell per row
// from a data source, with a delegate told of touched cells. Here every cell is made at
// reload (the engine makes only the visible ones and recycles them).
#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/engine/extensions/ScrollView.h"

namespace cocos2d {
namespace extension {

class TableView;

class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  ssize_t getIdx() const { return _idx; }
  void setIdx(ssize_t idx) { _idx = idx; }
  void reset() { _idx = -1; }

 protected:
  TableViewCell() = default;

 private:
  ssize_t _idx = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) { return cellSizeForTable(table); }
  virtual Size cellSizeForTable(TableView*) { return Size::ZERO; }
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView*, TableViewCell*) {}
  virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
  void scrollViewDidScroll(ScrollView*) override {}
  void scrollViewDidZoom(ScrollView*) override {}
};

class TableView : public ScrollView, public ScrollViewDelegate {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  static TableView* create(TableViewDataSource* dataSource, const Size& size, Node* container = nullptr);
  bool initWithViewSize(const Size& size, Node* container = nullptr) override;

  TableViewDataSource* getDataSource() const { return _dataSource; }
  void setDataSource(TableViewDataSource* source) { _dataSource = source; }
  TableViewDelegate* getDelegate() const { return _tableViewDelegate; }
  void setDelegate(TableViewDelegate* delegate) { _tableViewDelegate = delegate; }
  VerticalFillOrder getVerticalFillOrder() const { return _vordering; }
  void setVerticalFillOrder(VerticalFillOrder order);
  void setDirection(Direction direction) override;

  // Makes the cells again from the data source and sizes the container to hold them.
  void reloadData();
  // The cell of that row, or null.
  TableViewCell* cellAtIndex(ssize_t idx) const;

  bool onTouchBegan(Touch* touch, Event* event) override;
  // Runs the scroll view's drag first; a drag takes the highlight off the touched cell.
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

  void scrollViewDidScroll(ScrollView* view) override;
  void scrollViewDidZoom(ScrollView* view) override;

 protected:
  TableView() = default;
  // The row under a point of the container, or -1.
  ssize_t indexFromOffset(Vec2 offset) const;
  Vec2 offsetFromIndex(ssize_t idx) const;

 private:
  TableViewDataSource* _dataSource = nullptr;
  TableViewDelegate* _tableViewDelegate = nullptr;
  VerticalFillOrder _vordering = VerticalFillOrder::BOTTOM_UP;
  std::vector<float> _cellsPositions;  // where each row starts along the direction; one more at the end
  std::vector<TableViewCell*> _cells;  // children of the container, by row
  TableViewCell* _touchedCell = nullptr;
  Direction _oldDirection = Direction::NONE;
};

}  // namespace extension
}  // namespace cocos2d
