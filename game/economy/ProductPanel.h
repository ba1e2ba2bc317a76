#pragma once
// Product and chapter screen: one page per chapter ("Factory N"), twelve product tiles a page,
// replaying a reached product, unlocking a skipped special level by video and the next chapter by
// money or video.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedScrollView.h"
#include "game/economy/UIPageProduct.h"
#include "game/ui/PanelBase.h"

namespace game {

class ProductPanel : public PanelBase {
 public:
  engine::Ref<engine::ui::Label> _tmpPageNumber;
  engine::Ref<engine::Transform> _contentPage;
  std::vector<engine::Ref<UIPageProduct>> _uiPageProducts;
  engine::Ref<engine::ui::PagedScrollView> horizontalScroll;
  engine::Ref<engine::GameObject> _bgUnlockChapterAds;
  engine::Ref<engine::GameObject> _bgCannotUnlock;
  engine::Ref<engine::GameObject> _previousButton;
  engine::Ref<engine::GameObject> _nextButton;
  int _currentPage = 0;

  void Awake() override;
  void ActiveMe(Action callBack) override;
  void DeActiveMe(Action callBack) override;
  void Init();
  void SetUpUI();
  void OnPageChange(int value);
  void GotoPage(int page);
  void OpenNeedMoreMoney();
  void ShowPopUpCannotUnlockChapter();

  void ClickWatchAdsUnlockChapter();
  void ClickCloseNeedMoreMoney();
  void ClickClosePopUpCannotUnlock();
  void ClickClose();
  /// The page arrows.
  void ClickPrevious();
  void ClickNext();

  int PageCount() const { return static_cast<int>(_uiPageProducts.size()); }

 private:
  bool _listening = false;
};

}  // namespace game
